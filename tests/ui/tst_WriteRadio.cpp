// The write dialog writes the program's data and stays open with OK usable again.

#include "link/LinkRig.h"
#include "support/DataHome.h"

#include "lang/Language.h"
#include "link/WriteSequence.h"
#include "radio/ProgrammingLog.h"
#include "ui/exchange/WriteRadio.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Presses OK and waits for the end of the attempt it starts; whether it completed.
bool writeOnce(TfWriteRadio &dialog) {
    QSignalSpy ended(&dialog.session(), &TLinkSession::attemptEnded);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    return ended.wait(kExchangeBound) && ended.first().first().toBool();
}

// A virtual radio, the programming log in the test's own folder and sixteen empty channels.
struct WriteRig : LinkRig {
    explicit WriteRig(RadioSimulator::Options options = {})
        : LinkRig(std::move(options)), home(folder.file("data")) {
        channels.ResetChannels(16, texts);
    }
    const DataHome home;
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable channels;
};

QByteArray heldLineA(const LinkRig &rig) {
    return rig.radio->image().mid(0x0380, 16).replace('\xff', "");
}

} // namespace

class tst_WriteRadio : public QObject {
    Q_OBJECT
private slots:
    void okWritesAndStaysOpen();
    void numberCountsUpOnlyAfterACompletedWrite();
    void linesThatCannotBeNumberedTouchNoRadio_data();
    void linesThatCannotBeNumberedTouchNoRadio();
    void loggedTimeLeavesOutTheMessagesReading();
    void writeBrokenOffSaysTheRadioMustBeWrittenAgain();
};

void tst_WriteRadio::okWritesAndStaysOpen() {
    WriteRig rig;
    QVERIFY(rig.started);
    rig.db.EnMsg->LineA = "DIALOG";
    TfWriteRadio dialog(rig.db, rig.channels, rig.texts);
    QCOMPARE(dialog.objectName(), QString("fWriteRadio"));
    QCOMPARE(dialog.windowTitle(), QString("Write Data to Radio"));
    QSignalSpy ended(&dialog.session(), &TLinkSession::attemptEnded);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QVERIFY(!dialog.btnOk->isEnabled());
    QVERIFY(ended.wait(kExchangeBound));
    QVERIFY(ended.first().first().toBool());
    QCOMPARE(rig.presenter.texts(), QStringList{rig.db.Language->WriteOk});
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.btnOk->isEnabled());
    QCOMPARE(dialog.pBar->value(), 0);
    QCOMPARE(rig.radio->image().mid(0x0380, 6), QByteArray("DIALOG"));
    dialog.reject();
    QVERIFY(!dialog.session().isPortOpen());
}

void tst_WriteRadio::numberCountsUpOnlyAfterACompletedWrite() {
    // The first radio does not answer the wake-up; the same number goes to the next try.
    RadioSimulator::Options options;
    RadioSimulator::Fault noWake;
    noWake.kind = RadioSimulator::Fault::Kind::NoWake;
    options.faults = {noWake};
    WriteRig rig(options);
    QVERIFY(rig.started);
    rig.db.EnMsg->LineA = "ACME {nn}";
    rig.db.EnMsg->LineB = "SERVICE";
    TfWriteRadio dialog(rig.db, rig.channels, rig.texts);
    dialog.DataFileName = "fleet.dat";
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
    QVERIFY(!dialog.seNumber->isEnabled());
    dialog.cbNumber->setChecked(true);
    QVERIFY(dialog.seNumber->isEnabled());
    dialog.seNumber->setValue(7);

    QVERIFY(!writeOnce(dialog));
    QCOMPARE(dialog.seNumber->value(), 7);
    QVERIFY(writeOnce(dialog));
    QCOMPARE(heldLineA(rig), QByteArray("ACME 07"));
    QCOMPARE(dialog.seNumber->value(), 8);
    QVERIFY(writeOnce(dialog));
    QCOMPARE(heldLineA(rig), QByteArray("ACME 08"));
    QCOMPARE(dialog.seNumber->value(), 9);
    // The data keep their counter for the next radio and the next session.
    QCOMPARE(rig.db.EnMsg->LineA, QString("ACME {nn}"));
    dialog.reject();

    const QList<LogRecord> log = TProgrammingLog().Read();
    QCOMPARE(log.size(), 3);
    const QStringList results{"failed", "ok", "ok"};
    const QStringList lines{"ACME 07", "ACME 07", "ACME 08"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(log.at(i).operation, QString("write"));
        QCOMPARE(log.at(i).result, results.at(i));
        QCOMPARE(log.at(i).lineA, lines.at(i));
        QCOMPARE(log.at(i).lineB, QString("SERVICE"));
        QCOMPARE(log.at(i).port, rig.radio->portPath());
        QCOMPARE(log.at(i).file, QString("fleet.dat"));
        QCOMPARE(log.at(i).model, QString("R451"));
    }
}

void tst_WriteRadio::linesThatCannotBeNumberedTouchNoRadio_data() {
    QTest::addColumn<QString>("lineA");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("key");
    QTest::newRow("too long once numbered")
        << QString(29, u'A') + "{nnn}" << true << 1000 << "CounterProblem";
    QTest::newRow("a character the radio cannot show")
        << "NO{n}" + QString(u'\u00e9') << true << 1 << "CounterProblem";
    QTest::newRow("a counter, but numbering is off")
        << "ACME {n}" << false << 1 << "CounterNotNumbered";
    // Every radio would show the same message while the number counts on.
    QTest::newRow("numbering on, but no counter") << "ACME" << true << 7 << "CounterMissing";
}

void tst_WriteRadio::linesThatCannotBeNumberedTouchNoRadio() {
    QFETCH(QString, lineA);
    QFETCH(bool, numbered);
    QFETCH(int, number);
    WriteRig rig;
    QVERIFY(rig.started);
    rig.db.EnMsg->LineA = lineA;
    TfWriteRadio dialog(rig.db, rig.channels, rig.texts);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
    dialog.cbNumber->setChecked(numbered);
    dialog.seNumber->setValue(number);
    // Said in the dialog before OK is pressed.
    QCOMPARE(dialog.lCounterMissing->isVisible(),
             QLatin1String(QTest::currentDataTag()) ==
                 QLatin1String("numbering on, but no counter"));
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    QTEST(rig.presenter.keys().value(0), "key");
    QCOMPARE(rig.presenter.keys().size(), 1);
    // Nothing was started: OK is usable, nothing went to the radio, nothing was logged.
    QVERIFY(dialog.btnOk->isEnabled());
    QCOMPARE(dialog.seNumber->value(), number);
    QVERIFY(rig.radio->frames().isEmpty());
    QVERIFY(TProgrammingLog().Read().isEmpty());
}

void tst_WriteRadio::loggedTimeLeavesOutTheMessagesReading() {
    WriteRig rig;
    QVERIFY(rig.started);
    TfWriteRadio dialog(rig.db, rig.channels, rig.texts);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
    // The dealer reads "Writing completed!" for a while before pressing OK; events go on
    // arriving meanwhile, as under a real box.
    constexpr int kReadingMs = 1500;
    rig.presenter.setHook([](const ScriptedPresenter::Call &) { QTest::qWait(kReadingMs); });
    QElapsedTimer wall;
    wall.start();
    QVERIFY(writeOnce(dialog));
    const qint64 whole = wall.elapsed();
    dialog.reject();

    const QList<LogRecord> log = TProgrammingLog().Read();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().result, QString("ok"));
    QVERIFY2(
        log.first().durationMs + kReadingMs <= whole,
        qPrintable(QStringLiteral("%1 ms logged of %2 ms").arg(log.first().durationMs).arg(whole)));
}

// The cable is pulled half-way: the radio holds part of the new data, and the dealer must know.
void tst_WriteRadio::writeBrokenOffSaysTheRadioMustBeWrittenAgain() {
    RadioSimulator::Options options;
    RadioSimulator::Fault unplug;
    unplug.kind = RadioSimulator::Fault::Kind::Unplug;
    unplug.frame = 8; // a few blocks into the write
    options.faults = {unplug};
    WriteRig rig(options);
    QVERIFY(rig.started);
    TfWriteRadio dialog(rig.db, rig.channels, rig.texts);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.session().isPortOpen(), kExchangeBound);
    QVERIFY(!writeOnce(dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.presenter.calls().isEmpty(), kExchangeBound);
    const ScriptedPresenter::Call call = rig.presenter.calls().constFirst();
    QCOMPARE(call.key.name, QString("ComError"));
    QCOMPARE(call.kind, MsgBoxKind::Warning);
    QVERIFY2(call.text.contains(rig.db.Language->WritePartial), qPrintable(call.text));
    dialog.reject();

    // The log says why, not only that it failed.
    const QList<LogRecord> log = TProgrammingLog().Read();
    QCOMPARE(log.size(), 1);
    QCOMPARE(log.first().result, QString("failed"));
    QVERIFY2(log.first().detail.startsWith(QStringLiteral("ComError: ")),
             qPrintable(log.first().detail));
}

QTEST_MAIN(tst_WriteRadio)
#include "tst_WriteRadio.moc"
