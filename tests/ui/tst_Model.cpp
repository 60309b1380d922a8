// The model dialog: which models and bands it lists, what it preselects, and how it closes.

#include "app/Catalogue.h"
#include "radio/ProgramData.h"
#include "support/ShownTexts.h"
#include "ui/dialogs/Model.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Collects a combo box's item texts in list order, so a whole list can be checked with one
// QCOMPARE against a model's names or bands.
QStringList items(const QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class tst_Model : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentModelAndBand_data();
    void opensOnTheCurrentModelAndBand();
    void choosingAnotherModelListsItsBands();
    void closing_data();
    void closing();
    void speaksOneLanguage_data();
    void speaksOneLanguage();
};

void tst_Model::opensOnTheCurrentModelAndBand_data() {
    // Columns are the index into KnownModels, the band text stored in the settings before the
    // dialog opens, and the band expected to be shown; an empty shownBand means the model's first
    // band is expected.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("shownBand");
    QTest::newRow("VHF, its band") << 1 << "136 - 150MHz"
                                   << "136 - 150MHz";
    QTest::newRow("UHF, default band") << 0 << "450 - 470MHz"
                                       << "450 - 470MHz";
    // A band the model does not have (a file of another model was read) shows its first band.
    QTest::newRow("band not of the model") << 0 << "136 - 150MHz"
                                           << "";
}

void tst_Model::opensOnTheCurrentModelAndBand() {
    QFETCH(int, model);
    QFETCH(QString, band);
    QFETCH(QString, shownBand);
    ProgramData db;
    // A folder that does not exist is passed here, while speaksOneLanguage passes a real folder
    // with language files.
    db.DataModuleCreate(QStringLiteral("/nonexistent/"));
    const RadioModel &current = *db.KnownModels->ModelAt(model);
    SelectModel(*db.All, current);
    // BandText is assigned after SelectModel, so the row's band is the one stored when the dialog
    // is built, whatever SelectModel left there.
    db.All->BandText = band;

    TfModel dialog(*db.All, *db.KnownModels);
    dialog.show();
    QCOMPARE(dialog.objectName(), QStringLiteral("fModel"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Model Information"));
    QStringList names;
    db.KnownModels->FillModelNames(names);
    QCOMPARE(items(dialog.cbCopmut), names);
    QCOMPARE(dialog.cbCopmut->currentText(), current.ModelName);
    QCOMPARE(items(dialog.cbPd), current.Bands);
    // For the "band not of the model" row, model 0 is given "136 - 150MHz", which its list lacks,
    // so the expected text is current.Bands.first().
    QCOMPARE(dialog.cbPd->currentText(), shownBand.isEmpty() ? current.Bands.first() : shownBand);
    QVERIFY(!dialog.Accepted);
}

void tst_Model::choosingAnotherModelListsItsBands() {
    ProgramData db;
    db.DataModuleCreate(QStringLiteral("/nonexistent/"));
    const RadioModel &uhf = *db.KnownModels->ModelAt(0);
    const RadioModel &vhf = *db.KnownModels->ModelAt(1);
    SelectModel(*db.All, vhf);
    db.All->BandText = QStringLiteral("150 - 174MHz");
    TfModel dialog(*db.All, *db.KnownModels);
    dialog.show();
    QCOMPARE(items(dialog.cbPd), vhf.Bands);
    // The band count is pinned at 4 so the switch below visibly rebuilds cbPd, since model 0 has 9
    // bands.
    QCOMPARE(vhf.Bands.size(), 4);

    dialog.cbCopmut->setCurrentText(uhf.ModelName);
    QCOMPARE(items(dialog.cbPd).size(), 9);
    QCOMPARE(items(dialog.cbPd), uhf.Bands);
    // Switching models selects the new model's band "450 - 470MHz", not the stored "150 - 174MHz".
    QCOMPARE(dialog.cbPd->currentText(), QStringLiteral("450 - 470MHz"));
    dialog.cbCopmut->setCurrentText(vhf.ModelName);
    // Switching back shows vhf.DefaultBand rather than the band stored before the dialog opened.
    QCOMPARE(dialog.cbPd->currentText(), vhf.DefaultBand);
    // The dialog itself changes nothing.
    QCOMPARE(db.All->ModelName, vhf.ModelName);
    QCOMPARE(db.All->BandText, QStringLiteral("150 - 174MHz"));
}

void tst_Model::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ok") << "btnOk" << true;
    QTest::newRow("cancel") << "btnCancel" << false;
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("escape") << "escape" << false;
}

void tst_Model::closing() {
    QFETCH(QString, how);
    ProgramData db;
    db.DataModuleCreate(QStringLiteral("/nonexistent/"));
    SelectModel(*db.All, *db.KnownModels->ModelAt(0));
    TfModel dialog(*db.All, *db.KnownModels);
    // A zero-delay timer fires only once exec has started its event loop; called directly, the
    // close action would run before exec and exec would then block.
    QTimer::singleShot(0, &dialog, [&] {
        if (how == "close")
            dialog.close();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.findChild<QPushButton *>(how)->click();
    });
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    // QTEST reads the expected value from the "accepted" column, so only the OK button sets
    // Accepted.
    QTEST(dialog.Accepted, "accepted");
}

void tst_Model::speaksOneLanguage_data() {
    QTest::addColumn<int>("langIndex");
    QTest::newRow("Chinese, entry 0") << 0;
    QTest::newRow("English, entry 1") << 1;
}

void tst_Model::speaksOneLanguage() {
    QFETCH(int, langIndex);
    TestFolder folder;
    CopyShippedLanguageFiles(folder);
    // DefaultLanguage is an index into the Language list, so 0 picks Chinese and 1 picks English.
    folder.write("SysInfo.Ini", "[SysInfo]\nDefaultLanguage=" + QByteArray::number(langIndex) +
                                    "\nLanguage=Chinese|English\n");
    ProgramData db;
    db.DataModuleCreate(folder.path());
    SelectModel(*db.All, *db.KnownModels->ModelAt(0));
    TfModel dialog(*db.All, *db.KnownModels);
    dialog.show();
    const bool chinese = langIndex == 0;
    // An empty result means no text shown anywhere in the dialog comes from the language that was
    // not chosen.
    QCOMPARE(TextInOtherLanguage(ShownTexts(&dialog), chinese), QString());
}

QTEST_MAIN(tst_Model)
#include "tst_Model.moc"
