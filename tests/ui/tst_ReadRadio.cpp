// The read dialog drives a whole read against the virtual radio and closes itself.

#include "link/LinkRig.h"

#include "link/ReadSequence.h"
#include "ui/exchange/ReadRadio.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Covers the read dialog's names and titles, a full read confirmed by click or by Enter, and a
// cancel in the middle of a read.
class tst_ReadRadio : public QObject {
    Q_OBJECT
private slots:
    void controlsKeepTheirNames();
    void okReadsTheRadioAndCloses_data();
    void okReadsTheRadioAndCloses();
    void cancelWhileWaitingChangesNothing();
};

void tst_ReadRadio::controlsKeepTheirNames() {
    LinkRig rig;
    // The staging table receives the channels read from the radio.
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TfReadRadio dialog(rig.db, staging);
    QCOMPARE(dialog.objectName(), QString("fReadRadio"));
    QCOMPARE(dialog.windowTitle(), QString("Read Data from Radio"));
    QCOMPARE(dialog.findChild<QPushButton *>("btnOk")->text(), QString("&Ok"));
    QCOMPARE(dialog.findChild<QPushButton *>("btnCancel")->text(), QString("&Cancel"));
    QVERIFY(dialog.findChild<QProgressBar *>("pBar"));
    // Being the default button is what lets Enter start the read in okReadsTheRadioAndCloses.
    QVERIFY(dialog.btnOk->isDefault());

    // A compare reads with the same dialog, under a title that does not promise a read.
    TfReadRadio compare(rig.db, staging, nullptr, TfReadRadio::Purpose::Compare);
    QCOMPARE(compare.objectName(), QString("fCompareRadio"));
    QCOMPARE(compare.windowTitle(), QString("Compare with Radio"));
    const auto *note = compare.findChild<QLabel *>("lCompareNote");
    QVERIFY(note);
    QVERIFY(note->text().contains(QStringLiteral("Nothing is changed")));
}

void tst_ReadRadio::okReadsTheRadioAndCloses_data() {
    QTest::addColumn<bool>("enter");
    QTest::newRow("OK clicked") << false;
    QTest::newRow("Enter pressed") << true;
}

void tst_ReadRadio::okReadsTheRadioAndCloses() {
    LinkRig rig;
    // The virtual radio and its link must be up, or nothing below can run.
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 244));
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    TfReadRadio dialog(rig.db, staging);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // OK is pressed only after the session has opened the port.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
    QFETCH(bool, enter);
    if (enter)
        QTest::keyClick(&dialog, Qt::Key_Return);
    else
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    // Straight after the press, OK is off while the read runs.
    QVERIFY(!dialog.btnOk->isEnabled());
    // The dialog closes itself when the read ends, which emits finished.
    QVERIFY(finished.wait(kExchangeBound));
    QVERIFY(dialog.ReadCompleted());
    // One step a block read: the first block, 16 channels, 4 message blocks and 3 settings.
    QCOMPARE(dialog.pBar->maximum(), 24);
    QCOMPARE(dialog.pBar->value(), 24);
    // The only message shown is the language's ReadOk text.
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->ReadOk});
    // The port is closed again once the read is over.
    QVERIFY(!dialog.session().isPortOpen());
    // The message line read from the image has reached the program data.
    QCOMPARE(rig.db.EnMsg->LineB, QString("LINE TWO"));
}

void tst_ReadRadio::cancelWhileWaitingChangesNothing() {
    RadioSimulator::Options options;
    // The fault is parsed from its text form, and the result is dereferenced, so the text must
    // parse.
    options.faults = *RadioSimulator::ParseFaults("noreply@30");
    LinkRig rig(options);
    QVERIFY(rig.started);
    rig.radio->setImage(SampleImage("R451", 250));
    // Saved so the test can show that the cancelled read left the band untouched.
    const QString band = rig.db.All->BandText;
    TChannelTable staging(TChannelTable::kStagingColumnCount);
    {
        TfReadRadio dialog(rig.db, staging);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        // Cancel is pressed only once the radio has received more than 30 frames, that is, in the
        // middle of the read.
        QTRY_VERIFY_WITH_TIMEOUT(rig.radio->frames().size() > 30, kExchangeBound);
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.ReadCompleted());
    }
    // Gives late events 200 ms to show a box or change data before the checks.
    QTest::qWait(200);
    QVERIFY(rig.presenter.texts().isEmpty());
    QCOMPARE(rig.db.All->BandText, band);
    QVERIFY(rig.db.EnMsg->LineA.isEmpty());
    // A cancelled read must not mark the data as changed.
    QVERIFY(!rig.db.All->Modified);
}

QTEST_MAIN(tst_ReadRadio)
#include "tst_ReadRadio.moc"
