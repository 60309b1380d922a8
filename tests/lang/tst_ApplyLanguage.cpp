/*
 * Exercises ApplyLanguage, which replaces the texts of a window's components with values from an
 * INI section that matches the window's object name. Keys take the form "component.Caption",
 * "component.Hint" or "component.N" for item N. SampleWindow builds one dialog holding a component
 * of each supported kind, each with a known starting text, and kFullFile supplies a section for it
 * plus a decoy section. Each test writes a file to a TestFolder, builds a fresh SampleWindow,
 * applies the file and compares texts, so anything the file does not name must keep its starting
 * text. SetTag values on components mark the ones whose items or titles must be left alone.
 */
#include "lang/widgets/ApplyLanguage.h"
#include "support/TempDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with one component of every kind, named as the language files name them.
struct SampleWindow {
    // Parent of every component; its object name fSample is the section name the files use.
    QDialog window;
    QLabel *lTitle = nullptr;
    QPushButton *btnOk = nullptr;
    QToolButton *tbHelp = nullptr;
    QCheckBox *chVox = nullptr;
    QRadioButton *rWide = nullptr;
    QGroupBox *gbBox = nullptr;
    QTabWidget *pages = nullptr;
    QComboBox *cbPower = nullptr;
    QComboBox *cbTone = nullptr;
    QComboBox *cbCom = nullptr;
    // A list whose entries are translated by item index, the same way as combo box items.
    QListWidget *BColText = nullptr;
    // Its column titles are the horizontal headers of model, which the language file numbers from
    // 1.
    QTableView *gvData = nullptr;
    QStandardItemModel *model = nullptr;
    QMenu *mnFile = nullptr;
    // mnOpen and tbOpen are both actions, but only tbOpen's Hint from the file is expected to be
    // applied.
    QAction *mnOpen = nullptr;
    QAction *tbOpen = nullptr;

    SampleWindow() {
        window.setObjectName(QStringLiteral("fSample"));
        window.setWindowTitle(QStringLiteral("Sample"));
        auto *layout = new QVBoxLayout(&window);
        // Setting the menu bar through the layout keeps the menus inside the dialog, so they count
        // as the window's own.
        auto *menuBar = new QMenuBar(&window);
        layout->setMenuBar(menuBar);
        mnFile = menuBar->addMenu(QStringLiteral("&File"));
        mnFile->setObjectName(QStringLiteral("mnFile"));
        mnOpen = mnFile->addAction(QStringLiteral("&Open"));
        mnOpen->setObjectName(QStringLiteral("mnOpen"));
        mnOpen->setToolTip(QStringLiteral("menu hint"));
        auto *toolBar = new QToolBar(&window);
        layout->addWidget(toolBar);
        tbOpen = toolBar->addAction(QStringLiteral("Open"));
        tbOpen->setObjectName(QStringLiteral("tbOpen"));
        tbOpen->setToolTip(QStringLiteral("Open a file"));

        lTitle = add<QLabel>(layout, "lTitle", "Title");
        btnOk = add<QPushButton>(layout, "btnOk", "&Ok");
        tbHelp = add<QToolButton>(layout, "tbHelp", "Help");
        tbHelp->setToolTip(QStringLiteral("Help hint"));
        chVox = add<QCheckBox>(layout, "chVox", "VOX");
        rWide = add<QRadioButton>(layout, "rWide", "Wide");
        gbBox = new QGroupBox(QStringLiteral("Group"), &window);
        gbBox->setObjectName(QStringLiteral("gbBox"));
        layout->addWidget(gbBox);
        pages = new QTabWidget(&window);
        // The tab text is keyed by the page's object name, tsBasic, not by the tab widget's name.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tsBasic"));
        pages->addTab(page, QStringLiteral("Basic"));
        layout->addWidget(pages);

        cbPower = combo(layout, "cbPower", {"Low", "High", "Max"}, 0);
        // Tag -3 on cbTone expects only its first item to be translated, tag -2 on cbCom expects
        // none, and 0 sets no tag at all.
        cbTone = combo(layout, "cbTone", {"None", "67.0", "69.3"}, -3);
        cbCom = combo(layout, "cbCom", {"COM1", "COM2"}, -2);
        BColText = new QListWidget(&window);
        BColText->setObjectName(QStringLiteral("BColText"));
        BColText->addItems({"Channel No.", "RX Frequency"});
        layout->addWidget(BColText);

        gvData = new QTableView(&window);
        gvData->setObjectName(QStringLiteral("gvData"));
        // Ten columns, so the file's gvData.10 entry has a column to land on.
        model = new QStandardItemModel(2, 10, gvData);
        for (int c = 0; c < 10; ++c)
            model->setHeaderData(c, Qt::Horizontal, QStringLiteral("Col%1").arg(c + 1));
        gvData->setModel(model);
        layout->addWidget(gvData);
    }

    // W must provide setText; each widget is parented to the window, so it is deleted with it.
    template <typename W> W *add(QVBoxLayout *layout, const char *name, const char *text) {
        auto *w = new W(&window);
        w->setObjectName(QString::fromLatin1(name));
        w->setText(QString::fromLatin1(text));
        layout->addWidget(w);
        return w;
    }

    QComboBox *combo(QVBoxLayout *layout, const char *name, const QStringList &items, int tag) {
        auto *box = new QComboBox(&window);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        // Every combo starts at index 1, so the tests can check that replacing items keeps the
        // selection.
        box->setCurrentIndex(1);
        if (tag != 0)
            SetTag(box, tag);
        layout->addWidget(box);
        return box;
    }

    // Copies out every item text, so whole combo contents can be compared in one QCOMPARE.
    QStringList items(const QComboBox *box) const {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
};

// Values reading "not looked up" are entries the tests expect to be ignored. The [Other] section
// checks that only the window's own section is read.
const char kFullFile[] = "[fSample]\n"
                         "fSample.Caption=Muster\n"
                         "lTitle.Caption=Titel\n"
                         "btnOk.Caption=&Gut\n"
                         "tbHelp.Caption=Hilfe\n"
                         "tbHelp.Hint=Hilfe zeigen\n"
                         "chVox.Caption=Sprachsteuerung\n"
                         "rWide.Caption=Breit\n"
                         "gbBox.Caption=Gruppe\n"
                         "tsBasic.Caption=Grund\n"
                         "mnFile.Caption=&Datei\n"
                         "mnOpen.Caption=&Oeffnen\n"
                         "mnOpen.Hint=not looked up\n"
                         "tbOpen.Caption=Oeffnen\n"
                         "tbOpen.Hint=Datei oeffnen\n"
                         "cbPower.0=Niedrig\ncbPower.1=Hoch\ncbPower.2=Maximal\n"
                         "cbTone.0=Kein\ncbTone.1=not looked up\n"
                         "cbCom.0=not looked up\n"
                         "BColText.0=Kanal\nBColText.1=Empfang\n"
                         "gvData.1=Kanal\ngvData.10=Sperre\n"
                         "[Other]\nlTitle.Caption=wrong section\n";

} // namespace

class tst_ApplyLanguage : public QObject {
    Q_OBJECT
private slots:
    void everyKindTakesItsTexts();
    void withoutItemsNoComboBoxChangesButListsDo();
    void partialFileKeepsOtherTexts();
    void gridWithTagMinusTwoKeepsItsTitles();
    void missingOrGarbageFileChangesNothing_data();
    void missingOrGarbageFileChangesNothing();
    void gbkFileIsRead();
    void childWindowsKeepTheirOwnTexts();
};

void tst_ApplyLanguage::everyKindTakesItsTexts() {
    TestFolder folder;
    folder.write(QStringLiteral("Deutsch.Ini"), kFullFile);
    SampleWindow w;
    ApplyLanguage(&w.window, folder.file(QStringLiteral("Deutsch.Ini")), true);

    QCOMPARE(w.window.windowTitle(), QStringLiteral("Muster"));
    QCOMPARE(w.lTitle->text(), QStringLiteral("Titel"));
    QCOMPARE(w.btnOk->text(), QStringLiteral("&Gut"));
    QCOMPARE(w.tbHelp->text(), QStringLiteral("Hilfe"));
    QCOMPARE(w.tbHelp->toolTip(), QStringLiteral("Hilfe zeigen"));
    QCOMPARE(w.chVox->text(), QStringLiteral("Sprachsteuerung"));
    QCOMPARE(w.rWide->text(), QStringLiteral("Breit"));
    QCOMPARE(w.gbBox->title(), QStringLiteral("Gruppe"));
    QCOMPARE(w.pages->tabText(0), QStringLiteral("Grund"));
    QCOMPARE(w.mnFile->title(), QStringLiteral("&Datei"));
    QCOMPARE(w.mnOpen->text(), QStringLiteral("&Oeffnen"));
    // The menu action keeps the tooltip it was built with, although the file has an mnOpen.Hint
    // entry.
    QCOMPARE(w.mnOpen->toolTip(), QStringLiteral("menu hint"));
    QCOMPARE(w.tbOpen->text(), QStringLiteral("Oeffnen"));
    QCOMPARE(w.tbOpen->toolTip(), QStringLiteral("Datei oeffnen"));

    QCOMPARE(w.items(w.cbPower), QStringList({"Niedrig", "Hoch", "Maximal"}));
    // Only item 0 changes, because of tag -3; cbCom keeps every item because of tag -2.
    QCOMPARE(w.items(w.cbTone), QStringList({"Kein", "67.0", "69.3"}));
    QCOMPARE(w.items(w.cbCom), QStringList({"COM1", "COM2"}));
    // The selection stays at index 1 even where the items were replaced.
    for (const QComboBox *box : {w.cbPower, w.cbTone, w.cbCom})
        QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(w.BColText->item(0)->text(), QStringLiteral("Kanal"));
    QCOMPARE(w.BColText->item(1)->text(), QStringLiteral("Empfang"));

    QCOMPARE(w.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kanal"));
    // The file has no gvData.2 entry, so column 1 keeps Col2.
    QCOMPARE(w.model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Col2"));
    QCOMPARE(w.model->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Sperre"));
}

// With false as the last argument, combo items stay as they were, while list entries and captions
// are still replaced.
void tst_ApplyLanguage::withoutItemsNoComboBoxChangesButListsDo() {
    TestFolder folder;
    folder.write(QStringLiteral("Deutsch.Ini"), kFullFile);
    SampleWindow w;
    ApplyLanguage(&w.window, folder.file(QStringLiteral("Deutsch.Ini")), false);
    QCOMPARE(w.items(w.cbPower), QStringList({"Low", "High", "Max"}));
    QCOMPARE(w.items(w.cbTone), QStringList({"None", "67.0", "69.3"}));
    QCOMPARE(w.BColText->item(0)->text(), QStringLiteral("Kanal"));
    QCOMPARE(w.btnOk->text(), QStringLiteral("&Gut"));
}

void tst_ApplyLanguage::partialFileKeepsOtherTexts() {
    TestFolder folder;
    // Section and key names match regardless of case, and cbPower.1 replaces only the second item.
    folder.write(QStringLiteral("Part.Ini"), "[FSAMPLE]\nbtnok.caption=Fine\ncbPower.1=Strong\n");
    SampleWindow w;
    w.lTitle->setText(QStringLiteral("Shown before"));
    ApplyLanguage(&w.window, folder.file(QStringLiteral("Part.Ini")), true);
    QCOMPARE(w.btnOk->text(), QStringLiteral("Fine"));
    QCOMPARE(w.lTitle->text(), QStringLiteral("Shown before"));
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Sample"));
    QCOMPARE(w.items(w.cbPower), QStringList({"Low", "Strong", "Max"}));
    QCOMPARE(w.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Col1"));
}

void tst_ApplyLanguage::gridWithTagMinusTwoKeepsItsTitles() {
    TestFolder folder;
    folder.write(QStringLiteral("Deutsch.Ini"), kFullFile);
    SampleWindow w;
    // Tag -2 on the grid and on the list keeps their titles and entries even though the file has
    // values for them.
    SetTag(w.gvData, -2);
    SetTag(w.BColText, -2);
    ApplyLanguage(&w.window, folder.file(QStringLiteral("Deutsch.Ini")), true);
    QCOMPARE(w.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Col1"));
    QCOMPARE(w.BColText->item(0)->text(), QStringLiteral("Channel No."));
}

void tst_ApplyLanguage::missingOrGarbageFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A null array writes no file, a binary file must be rejected, and a key outside any section
    // must not be used.
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xFF\xFE\x80", 6);
    QTest::newRow("no sections") << QByteArray("btnOk.Caption=Orphan\n");
}

void tst_ApplyLanguage::missingOrGarbageFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    TestFolder folder;
    if (!bytes.isNull())
        folder.write(QStringLiteral("X.Ini"), bytes);
    SampleWindow w;
    ApplyLanguage(&w.window, folder.file(QStringLiteral("X.Ini")), true);
    QCOMPARE(w.btnOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(w.items(w.cbPower), QStringList({"Low", "High", "Max"}));
}

void tst_ApplyLanguage::gbkFileIsRead() {
    TestFolder folder;
    // GBK bytes with no byte-order mark must still be read as GBK.
    QStringEncoder gbk("GBK");
    folder.write(QStringLiteral("Chinese.Ini"),
                 gbk.encode(QStringLiteral("[fSample]\r\nbtnOk.Caption=确定\r\n")));
    SampleWindow w;
    ApplyLanguage(&w.window, folder.file(QStringLiteral("Chinese.Ini")), true);
    QCOMPARE(w.btnOk->text(), QStringLiteral("确定"));
}

void tst_ApplyLanguage::childWindowsKeepTheirOwnTexts() {
    TestFolder folder;
    folder.write(QStringLiteral("Deutsch.Ini"), kFullFile);
    SampleWindow w;
    // A dialog owned by the window and a document window inside it, each with controls named
    // like the window's own.
    QDialog child(&w.window);
    child.setObjectName(QStringLiteral("fChild"));
    auto *childOk = new QPushButton(QStringLiteral("&Ok"), &child);
    childOk->setObjectName(QStringLiteral("btnOk"));
    // The MDI area is a child of the window, but the label inside its subwindow is expected to
    // stay unchanged.
    auto *area = new QMdiArea(&w.window);
    auto *document = new QWidget;
    auto *documentTitle = new QLabel(QStringLiteral("Title"), document);
    documentTitle->setObjectName(QStringLiteral("lTitle"));
    area->addSubWindow(document);

    ApplyLanguage(&w.window, folder.file(QStringLiteral("Deutsch.Ini")), true);
    QCOMPARE(w.btnOk->text(), QStringLiteral("&Gut"));
    QCOMPARE(w.lTitle->text(), QStringLiteral("Titel"));
    QCOMPARE(w.mnOpen->text(), QStringLiteral("&Oeffnen")); // menus are the window's own
    // Neither the owned dialog nor the MDI document is descended into, even though their object
    // names match entries in the section.
    QCOMPARE(childOk->text(), QStringLiteral("&Ok"));
    QCOMPARE(documentTitle->text(), QStringLiteral("Title"));
}

// QTEST_MAIN rather than the GUI-less form, because the widgets need a QApplication.
QTEST_MAIN(tst_ApplyLanguage)
#include "tst_ApplyLanguage.moc"
