// The function settings dialog: what it shows for the stored values, what OK stores, and that
// Cancel and the close button store nothing.

#include "DialogTexts.h"

#include "lang/Language.h"
#include "radio/FunSetTexts.h"
#include "radio/FunctionSettings.h"
#include "radio/ProgramData.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"
#include "ui/dialogs/BFunSet.h"
#include "ui/main/MainFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

namespace {

QList<qint32> fieldsOf(const FunctionSettings &fun) {
    QList<qint32> values;
    for (const FunctionSetting &setting : kFunctionSettings)
        values << fun.*setting.field;
    return values;
}

// Picks a list entry with the keyboard, as a user would.
void pickWithKeys(QComboBox *box, int index) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

// Clicks on the box itself, not beside its caption.
void clickCheckBox(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
}

struct Rig {
    Rig() { db.DataModuleCreate(folder.path()); }
    TestFolder folder;
    ProgramData db;
    ScriptedPresenter boxes;
};

} // namespace

class tst_BFunSet : public QObject {
    Q_OBJECT
private slots:
    void controlsShowTheStoredValues();
    void everySettingGoesThroughItsControl_data();
    void everySettingGoesThroughItsControl();
    void okStoresEveryControlAndSetsModified();
    void cancelAndCloseButtonStoreNothing_data();
    void cancelAndCloseButtonStoreNothing();
    void voxPanelFollowsTheCheckBox();
    void valuesOutsideTheListsAreKept();
    void fileValuesOutsideTheListsShowAsStored_data();
    void fileValuesOutsideTheListsShowAsStored();
    void settingsSurviveADataFile();
    void bothLanguagesReplaceEveryText_data();
    void bothLanguagesReplaceEveryText();
};

void tst_BFunSet::controlsShowTheStoredValues() {
    Rig rig;
    FunctionSettings &fun = *rig.db.Fun;
    fun.SquelchLevel = 9;
    fun.SideKey = 3;
    fun.TxTimeOut = 10;
    fun.VoxGainLevel = 0;
    fun.BatterySave = 0;
    fun.ClewVoice = 2; // only 1 shows checked
    fun.FmFunction = 0;
    TfBFunSet dialog(rig.db);
    dialog.show();
    QCOMPARE(dialog.objectName(), QString("fBFunSet"));
    QCOMPARE(dialog.cbSQvelch->currentText(), QString("9"));
    QCOMPARE(dialog.cbMonikey->currentText(), QString("Alarm"));
    QCOMPARE(dialog.cbTxTimeout->currentText(), QString("300"));
    QCOMPARE(dialog.cbVoice->currentText(), QString("Chinese"));
    QCOMPARE(dialog.cxFM->currentText(), QString("Disabled"));
    QCOMPARE(dialog.seVoxLevel->value(), 1); // stored 0 shows 1
    QVERIFY(!dialog.cbBattSave->isChecked());
    QVERIFY(!dialog.cbBeepTone->isChecked());
    QVERIFY(dialog.cbVolhigh->isChecked());
    QCOMPARE(TagOf(dialog.cbSQvelch), -2);
    QCOMPARE(TagOf(dialog.cbTxTimeout), -3);
    QVERIFY(!dialog.cbSQvelch->isEditable());
}

void tst_BFunSet::everySettingGoesThroughItsControl_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(kFunctionSettings.size()); ++i)
        QTest::newRow(kFunctionSettings[i].name) << i;
}

// Each setting shows in its own control and comes back from it, changed by the user or not,
// and no other setting moves with it.
void tst_BFunSet::everySettingGoesThroughItsControl() {
    QFETCH(int, index);
    const FunctionSetting &setting = kFunctionSettings[index];
    Rig rig;
    FunctionSettings &fun = *rig.db.Fun;
    fun.VoxFunction = 1; // the VOX panel takes input only while VOX is on
    const FunctionSettings before = fun;
    TfBFunSet dialog(rig.db);
    dialog.show();
    QWidget *control = dialog.findChild<QWidget *>(QLatin1String(setting.valueControl));
    QVERIFY(control);
    QVERIFY(dialog.findChild<QWidget *>(QLatin1String(setting.captionControl)));
    const qint32 stored = fun.*setting.field;
    qint32 chosen = 0;
    switch (setting.kind) {
    case SettingKind::OnOff: {
        auto *box = qobject_cast<QCheckBox *>(control);
        QVERIFY(box);
        QCOMPARE(box->isChecked(), stored == 1);
        clickCheckBox(box);
        chosen = stored == 1 ? 0 : 1;
        break;
    }
    case SettingKind::List: {
        auto *box = qobject_cast<QComboBox *>(control);
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), stored);
        chosen = stored == 0 ? box->count() - 1 : 0;
        pickWithKeys(box, chosen);
        break;
    }
    case SettingKind::VoxLevel: {
        auto *box = qobject_cast<QSpinBox *>(control);
        QVERIFY(box);
        QCOMPARE(box->value(), stored + kVoxLevelShown);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_PageDown); // ten steps down: the lowest level
        chosen = kVoxLevelLow - kVoxLevelShown;
        break;
    }
    }
    QVERIFY(chosen != stored);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    FunctionSettings expected = before;
    expected.*setting.field = chosen;
    QCOMPARE(fieldsOf(fun), fieldsOf(expected));
}

void tst_BFunSet::okStoresEveryControlAndSetsModified() {
    Rig rig;
    FunctionSettings &fun = *rig.db.Fun;
    fun.ClewVoice = 2;
    fun.VoxFunction = 1;
    {
        // Unchanged: every field as it was, except the check box that held 2, and Modified.
        FunctionSettings before = fun;
        before.ClewVoice = 0;
        TfBFunSet dialog(rig.db);
        dialog.show();
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(fieldsOf(fun), fieldsOf(before));
        QVERIFY(rig.db.All->Modified);
    }
    TfBFunSet dialog(rig.db);
    dialog.show();
    pickWithKeys(dialog.cbSQvelch, 2);
    pickWithKeys(dialog.cbMonikey, 2);
    pickWithKeys(dialog.cbTxTimeout, 1);
    pickWithKeys(dialog.cxScan, 1);
    pickWithKeys(dialog.cxWaveof, 0);
    pickWithKeys(dialog.cbVoice, 3);
    pickWithKeys(dialog.cxAlt, 1);
    pickWithKeys(dialog.cxFM, 0);
    dialog.seVoxLevel->setFocus();
    dialog.seVoxLevel->selectAll();
    QTest::keyClicks(dialog.seVoxLevel, "5");
    for (QCheckBox *box :
         {dialog.cbBattSave, dialog.cbBeepTone, dialog.cbVolLow, dialog.chVoxInhibit})
        clickCheckBox(box);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(fun.SquelchLevel, 2);
    QCOMPARE(fun.SideKey, 2);
    QCOMPARE(fun.TxTimeOut, 1);
    QCOMPARE(fun.Scan, 1);
    QCOMPARE(fun.Voice, 0);
    QCOMPARE(fun.VoiceAnnunciation, 3);
    QCOMPARE(fun.InceptAlarm, 1);
    QCOMPARE(fun.FmFunction, 0);
    QCOMPARE(fun.VoxGainLevel, 4); // shown 5
    QCOMPARE(fun.BatterySave, 0);
    QCOMPARE(fun.ClewVoice, 1);
    QCOMPARE(fun.LowVolInhibitTx, 0);
    QCOMPARE(fun.HighVolInhibitTx, 1);
    QCOMPARE(fun.VoxInhibitOnReceive, 1);
}

void tst_BFunSet::cancelAndCloseButtonStoreNothing_data() {
    QTest::addColumn<bool>("closeButton");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close button") << true;
}

void tst_BFunSet::cancelAndCloseButtonStoreNothing() {
    QFETCH(bool, closeButton);
    Rig rig;
    const FunctionSettings before = *rig.db.Fun;
    TfBFunSet dialog(rig.db);
    dialog.show();
    pickWithKeys(dialog.cbSQvelch, 0);
    pickWithKeys(dialog.cbVoice, 2);
    clickCheckBox(dialog.chVoxFun);
    clickCheckBox(dialog.cbBattSave);
    if (closeButton)
        dialog.close();
    else
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(fieldsOf(*rig.db.Fun), fieldsOf(before));
    QVERIFY(!rig.db.All->Modified);
}

void tst_BFunSet::voxPanelFollowsTheCheckBox() {
    Rig rig;
    FunctionSettings &fun = *rig.db.Fun;
    fun.VoxFunction = 0;
    fun.VoxGainLevel = 2;
    fun.VoxInhibitOnReceive = 1;
    TfBFunSet dialog(rig.db);
    dialog.show();
    QVERIFY(!dialog.Panel1->isEnabled());
    QVERIFY(!dialog.seVoxLevel->isEnabled());
    QVERIFY(!dialog.chVoxInhibit->isEnabled());
    dialog.chVoxFun->setFocus();
    QTest::keyClick(dialog.chVoxFun, Qt::Key_Space);
    QVERIFY(dialog.seVoxLevel->isEnabled());
    QVERIFY(dialog.chVoxInhibit->isEnabled());
    dialog.seVoxLevel->setFocus();
    QTest::keyClick(dialog.seVoxLevel, Qt::Key_Up); // shown 3 -> 4
    clickCheckBox(dialog.chVoxFun);
    QVERIFY(!dialog.Panel1->isEnabled());
    // The disabled controls keep their values and are stored all the same.
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(fun.VoxFunction, 0);
    QCOMPARE(fun.VoxGainLevel, 3);
    QCOMPARE(fun.VoxInhibitOnReceive, 1);
}

void tst_BFunSet::valuesOutsideTheListsAreKept() {
    // What a data file of a radio without settings holds: every list and the gain show the
    // stored number, marked; OK keeps the values, and an entry the user picks replaces its value.
    Rig rig;
    FunctionSettings &fun = *rig.db.Fun;
    for (const FunctionSetting &setting : kFunctionSettings)
        fun.*setting.field = 255;
    fun.SideKey = 5; // kept by the range check, but not in the list
    {
        TfBFunSet dialog(rig.db);
        dialog.show();
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            const QString stored = box == dialog.cbMonikey ? "5" : "255";
            QCOMPARE(box->currentText(), stored + QStringLiteral(" (not in the list)"));
        }
        QCOMPARE(dialog.seVoxLevel->text(), QStringLiteral("256 (not in the list)"));
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    }
    for (const FunctionSetting &setting : kFunctionSettings) {
        // Check boxes store what they show; a value the other controls could not show stays.
        const qint32 expected = setting.kind == SettingKind::OnOff
                                    ? 0
                                    : (setting.field == &FunctionSettings::SideKey ? 5 : 255);
        QVERIFY2(fun.*setting.field == expected, setting.name);
    }
    TfBFunSet dialog(rig.db);
    dialog.show();
    pickWithKeys(dialog.cbTxTimeout, 3);
    clickCheckBox(dialog.chVoxFun);
    dialog.seVoxLevel->setFocus();
    QTest::keyClick(dialog.seVoxLevel, Qt::Key_Down); // nothing below the stored value
    QCOMPARE(dialog.seVoxLevel->text(), QStringLiteral("256 (not in the list)"));
    QTest::keyClick(dialog.seVoxLevel, Qt::Key_Up); // the first step leaves it for the range
    QTest::keyClick(dialog.seVoxLevel, Qt::Key_Down);
    QCOMPARE(dialog.seVoxLevel->text(), QStringLiteral("1"));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(fun.TxTimeOut, 3);
    QCOMPARE(fun.VoxGainLevel, 0);
    QCOMPARE(fun.SquelchLevel, 255);
}

void tst_BFunSet::fileValuesOutsideTheListsShowAsStored_data() {
    AddShippedLanguageRows();
}

void tst_BFunSet::fileValuesOutsideTheListsShowAsStored() {
    // The fixture is channels-R451.dat with two bytes changed: squelch 12 and VOX gain 9, as a
    // radio with other firmware or a damaged block leaves them.
    QFETCH(QString, language);
    Rig rig;
    CopyShippedLanguageFiles(rig.folder);
    rig.db.All->LangName = language;
    rig.db.All->LangIndex = 1;
    TfMainFrm window(rig.db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.DataFileName = QStringLiteral(RVK48_FIXTURES "/funset-unlisted-R451.dat");
    QVERIFY(window.LoadDataFile());
    FunctionSettings &fun = *rig.db.Fun;
    QCOMPARE(fun.SquelchLevel, 12);
    QCOMPARE(fun.VoxGainLevel, 9);
    const QString mark = language == "English" ? QStringLiteral("%1 (not in the list)")
                                               : QStringLiteral("%1（不在列表中）");

    TfBFunSet dialog(rig.db);
    dialog.show();
    QCOMPARE(dialog.cbSQvelch->currentText(), mark.arg(12));
    QCOMPARE(dialog.seVoxLevel->text(), mark.arg(10)); // the gain shows one above the field
    QCOMPARE(dialog.cbMonikey->currentIndex(), 2);     // values in the lists show as ever
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QCOMPARE(fun.SquelchLevel, 12);
    QCOMPARE(fun.VoxGainLevel, 9);

    // The printout takes its texts as the print command does, and shows the same: the stored
    // values, never a neighbour within the list.
    TFunSetTexts texts = TFunSetTexts::BuiltIn();
    texts.ApplyLanguageFile(LanguageFilePath(rig.db.All->AppPath, language));
    const QList<FunSetLine> lines = texts.Lines(fun, QStringLiteral("on"), QStringLiteral("off"));
    QCOMPARE(lines[4].Value, mark.arg(12));
    QCOMPARE(lines[13].Value, mark.arg(10));
}

void tst_BFunSet::settingsSurviveADataFile() {
    // Edited in the dialog, saved, the settings reset by New, then opened again: the dialog
    // shows what was chosen.
    Rig rig;
    TfMainFrm window(rig.db);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    {
        TfBFunSet dialog(rig.db);
        dialog.show();
        pickWithKeys(dialog.cbSQvelch, 7);
        pickWithKeys(dialog.cbMonikey, 3);
        pickWithKeys(dialog.cxFM, 0);
        clickCheckBox(dialog.chVoxFun);
        dialog.seVoxLevel->setValue(2);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    }
    const QList<qint32> chosen = fieldsOf(*rig.db.Fun);
    window.DataFileName = rig.folder.file("settings.dat");
    QVERIFY(window.SaveDataFile());
    window.RunCommand(TfMainFrm::CmdNew);
    QCOMPARE(fieldsOf(*rig.db.Fun), fieldsOf(FunctionSettings()));
    window.DataFileName = rig.folder.file("settings.dat");
    QVERIFY(window.LoadDataFile());
    QCOMPARE(fieldsOf(*rig.db.Fun), chosen);
    TfBFunSet dialog(rig.db);
    dialog.show();
    QCOMPARE(dialog.cbSQvelch->currentText(), QString("7"));
    QCOMPARE(dialog.cbMonikey->currentText(), QString("Alarm"));
    QCOMPARE(dialog.cxFM->currentIndex(), 0);
    QVERIFY(dialog.chVoxFun->isChecked());
    QVERIFY(dialog.Panel1->isEnabled());
    QCOMPARE(dialog.seVoxLevel->value(), 2);
}

void tst_BFunSet::bothLanguagesReplaceEveryText_data() {
    AddShippedLanguageRows();
}

void tst_BFunSet::bothLanguagesReplaceEveryText() {
    QFETCH(QString, language);
    ShowInShippedLanguage<TfBFunSet>(
        language, [](ProgramData &db) { db.Fun->TxTimeOut = 4; },
        [](TfBFunSet &dialog) {
            // Numbers stay numbers, and the selection survives the new items.
            QCOMPARE(dialog.cbTxTimeout->currentText(), QString("120"));
            QCOMPARE(dialog.cbSQvelch->itemText(9), QString("9"));
        });
}

QTEST_MAIN(tst_BFunSet)
#include "tst_BFunSet.moc"
