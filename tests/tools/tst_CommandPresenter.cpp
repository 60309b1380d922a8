#include "rvk48ctl/CommandPresenter.h"

#include <QTest>

#include <cstdio>

// What rvk48ctl prints for a box and how it answers, decided by the message's key: the same
// text under another key is another message.

namespace {

// Every line the presenter printed for one box.
QString printed(std::FILE *out) {
    std::fflush(out);
    const long size = std::ftell(out);
    std::rewind(out);
    QByteArray bytes(size, '\0');
    if (size > 0 && std::fread(bytes.data(), 1, size_t(size), out) != size_t(size))
        return QStringLiteral("<unreadable>");
    return QString::fromLocal8Bit(bytes);
}

} // namespace

class tst_CommandPresenter : public QObject {
    Q_OBJECT
private slots:
    void decidesByKey_data();
    void decidesByKey();
};

void tst_CommandPresenter::decidesByKey_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("jobPort"); // the port whose job runs, for messages without subject
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("answer");
    const int info = MsgBoxKind::Info;
    const int yesNo = MsgBoxKind::YesNo;
    QTest::newRow("data file of an unknown model")
        << "ModError"
        << "/data/a.dat"
        << ""
        << "Model error" << info << false << ""
        << "rvk48ctl: \"/data/a.dat\" holds the data of a radio model this program does not "
           "know\n"
        << int(MsgBoxResult::No);
    QTest::newRow("radio of an unknown model")
        << "RadioModelUnknown"
        << "ttyUSB0"
        << "X999"
        << "Model error" << info << false << ""
        << "rvk48ctl: ttyUSB0: the radio is a model this program does not know (X999)\n"
        << int(MsgBoxResult::No);
    QTest::newRow("radio whose channels the data do not fit")
        << "RadioModelMismatch"
        << "ttyUSB0"
        << "R320"
        << "Model error" << info << false << ""
        << "rvk48ctl: ttyUSB0: the radio is a R320, which cannot take the data of this file's "
           "model\n"
        << int(MsgBoxResult::No);
    QTest::newRow("force question without --force")
        << "Modforce"
        << "ttyUSB0"
        << "R151"
        << "Force?" << yesNo << false << ""
        << "rvk48ctl: ttyUSB0: Force? (the radio is a R151, another model than the data "
           "file's: use --force to write)\n"
        << int(MsgBoxResult::No);
    QTest::newRow("force question with --force") << "Modforce"
                                                 << "ttyUSB0"
                                                 << "R151"
                                                 << "Force?" << yesNo << true << ""
                                                 << "" << int(MsgBoxResult::Yes);
    // --force answers only the question about the model, whatever another question says.
    QTest::newRow("another question in the same words") << "SaveProgram"
                                                        << ""
                                                        << ""
                                                        << "Force?" << yesNo << true << ""
                                                        << "Confirm: Force?\n"
                                                        << int(MsgBoxResult::No);
    QTest::newRow("line error of one port")
        << "ComError"
        << "/dev/pts/7"
        << ""
        << "Check the cable" << int(MsgBoxKind::RetryCancel) << false << "ttyUSB2"
        << "rvk48ctl: /dev/pts/7: Check the cable\n"
        << int(MsgBoxResult::Cancel);
    QTest::newRow("file of one port's job")
        << "CannotSave"
        << ""
        << ""
        << "Cannot save \"b.dat\": full." << info << false << "ttyUSB2"
        << "rvk48ctl: ttyUSB2: Cannot save \"b.dat\": full.\n"
        << int(MsgBoxResult::Ok);
    QTest::newRow("the program's own message") << "NotANumber"
                                               << ""
                                               << ""
                                               << "'x' is not a number" << info << false << ""
                                               << "Confirm: 'x' is not a number\n"
                                               << int(MsgBoxResult::Ok);
}

void tst_CommandPresenter::decidesByKey() {
    QFETCH(QString, key);
    QFETCH(QString, subject);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, force);
    QFETCH(QString, jobPort);
    std::FILE *out = std::tmpfile();
    QVERIFY(out);
    int answer = 0;
    {
        CommandPresenter presenter(force, out);
        presenter.setPort(jobPort);
        answer = ShowMsgBox({key, subject, value}, QStringLiteral("Confirm"), text, kind);
    }
    const QString lines = printed(out);
    std::fclose(out);
    QTEST(lines, "line");
    QTEST(answer, "answer");
}

QTEST_GUILESS_MAIN(tst_CommandPresenter)
#include "tst_CommandPresenter.moc"
