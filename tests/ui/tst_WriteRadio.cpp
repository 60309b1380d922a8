// The write dialog writes the program's data and stays open with OK usable again.

#include "link/LinkRig.h"

#include "link/WriteSequence.h"
#include "ui/exchange/WriteRadio.h"

#include <QProgressBar>
#include <QPushButton>

class tst_WriteRadio : public QObject {
    Q_OBJECT
private slots:
    void okWritesAndStaysOpen();
};

void tst_WriteRadio::okWritesAndStaysOpen() {
    LinkRig rig;
    QVERIFY(rig.started);
    const ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable channels;
    channels.ResetChannels(16, texts);
    rig.db.EnMsg->LineA = "DIALOG";
    TfWriteRadio dialog(rig.db, channels, texts);
    QCOMPARE(dialog.objectName(), QString("fWriteRadio"));
    QCOMPARE(dialog.windowTitle(), QString("Write data to radio"));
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

QTEST_MAIN(tst_WriteRadio)
#include "tst_WriteRadio.moc"
