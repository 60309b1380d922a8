/*
 * Checks how CommandPresenter turns ShowMsgBox calls, made while a presenter is in scope, into
 * lines printed on a given stream and into answers. Each case opens a tmpfile and builds a
 * presenter from a force flag and that stream inside an inner scope. It then calls ShowMsgBox with
 * a key, a subject and sometimes a value, and reads the stream back through printed() once the
 * presenter is gone. Verbosity is global state in CtlMessages, so the test that changes it sets it
 * back to Normal. A separate test holds each language Ini file's rvk48ctl section to
 * CtlMessages::keys() and to the built-in texts' %1 placeholders.
 */
#include "rvk48ctl/CommandPresenter.h"
#include "rvk48ctl/CtlMessages.h"

#include "app/IniFile.h"

#include <QTest>

#include <cstdio>

// What rvk48ctl prints for a box and how it answers, decided by the message's key: the same
// text under another key is another message.

namespace {

// Every line the presenter printed for one box.
QString printed(std::FILE *out) {
    // Flushing first pushes buffered output into the file, so ftell, still at the end after the
    // writes, gives the number of bytes printed.
    std::fflush(out);
    const long size = std::ftell(out);
    // The read must start from the beginning, not from where the writes stopped.
    std::rewind(out);
    // For a presenter that printed nothing, size is 0, the fread is skipped and an empty string
    // comes back, which is what rows with an empty expected line compare against.
    QByteArray bytes(size, '\0');
    // A short read returns a marker that cannot equal any expected text, so the case fails instead
    // of comparing a truncated line.
    if (size > 0 && std::fread(bytes.data(), 1, size_t(size), out) != size_t(size))
        return QStringLiteral("<unreadable>");
    return QString::fromLocal8Bit(bytes);
}

} // namespace

// QtTest runs each _data slot first and then its test slot once per row, with QFETCH and QTEST
// reading that row's columns.
class tst_CommandPresenter : public QObject {
    Q_OBJECT
private slots:
    void decidesByKey_data();
    void decidesByKey();
    void successIsToldOnlyWhenVerbose_data();
    void successIsToldOnlyWhenVerbose();
    void everyLanguageFileHasEveryText_data();
    void everyLanguageFileHasEveryText();
};

// Verbosity is stored as an int and cast back in the test. Quiet and Normal print only the
// ComError line, and Verbose adds the WriteOk line before it, in the order of the calls.
void tst_CommandPresenter::successIsToldOnlyWhenVerbose_data() {
    QTest::addColumn<int>("verbosity");
    QTest::addColumn<QString>("lines");
    QTest::newRow("quiet") << int(CtlMessages::Verbosity::Quiet)
                           << "rvk48ctl: ttyUSB0: Check the cable\n";
    QTest::newRow("normal") << int(CtlMessages::Verbosity::Normal)
                            << "rvk48ctl: ttyUSB0: Check the cable\n";
    QTest::newRow("verbose") << int(CtlMessages::Verbosity::Verbose)
                             << "rvk48ctl: ttyUSB0: Writing completed!\n"
                                "rvk48ctl: ttyUSB0: Check the cable\n";
}

// Failures are told whatever the verbosity; success only when asked for.
void tst_CommandPresenter::successIsToldOnlyWhenVerbose() {
    QFETCH(int, verbosity);
    std::FILE *out = std::tmpfile();
    QVERIFY(out);
    // setVerbosity changes state shared by every later case, so the value is put back to Normal
    // before any check can fail and return early.
    CtlMessages::setVerbosity(CtlMessages::Verbosity(verbosity));
    {
        // Constructing the presenter with force false and the tmpfile is what routes the following
        // ShowMsgBox calls to it. The inner scope destroys it before printed() reads the stream.
        CommandPresenter presenter(false, out);
        // The title "Confirm" never appears in the expected lines. Only the key, the subject and
        // the text decide what is printed.
        ShowMsgBox({"WriteOk", "ttyUSB0"}, "Confirm", "Writing completed!", MsgBoxKind::Info);
        ShowMsgBox({"ComError", "ttyUSB0"}, "Confirm", "Check the cable", MsgBoxKind::Info);
    }
    CtlMessages::setVerbosity(CtlMessages::Verbosity::Normal);
    // The stream is read before fclose because a tmpfile is removed when it is closed.
    const QString lines = printed(out);
    std::fclose(out);
    QTEST(lines, "lines");
}

void tst_CommandPresenter::everyLanguageFileHasEveryText_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "English";
    QTest::newRow("Chinese") << "Chinese";
}

// A text missing from a language file would be told in English amid the other language, and a
// key nothing reads is a text nobody maintains.
void tst_CommandPresenter::everyLanguageFileHasEveryText() {
    QFETCH(QString, language);
    // The path joins RVK48_RESOURCES, the language name and ".Ini", so each row has to match a
    // file name exactly. A missing file fails at the status check before any key is compared.
    const IniFile file(QStringLiteral(RVK48_RESOURCES "/") + language + QStringLiteral(".Ini"));
    QCOMPARE(file.status(), IniFile::Status::Ok);
    const QString section = QStringLiteral("rvk48ctl");
    QStringList present = file.keys(section);
    QStringList keys = CtlMessages::keys();
    // Sorting both lists makes the comparison ignore order. Any key missing from the file, any
    // extra key and any duplicate still makes the lists differ.
    present.sort();
    keys.sort();
    QCOMPARE(present, keys);
    for (const QString &key : keys) {
        // CtlMessages::text takes a C string, so each QString key is converted for the call.
        const QString builtIn = CtlMessages::text(qPrintable(key));
        const QString translated = file.readString(section, key, QString());
        // readString falls back to an empty QString, so an absent value and an empty value fail
        // the same way, with the key as the message.
        QVERIFY2(!translated.isEmpty(), qPrintable(key));
        // The same places to fill in, so that no value is lost in one language.
        QCOMPARE(translated.count(QLatin1String("%1")), builtIn.count(QLatin1String("%1")));
    }
}

// kind and answer are carried as ints taken from MsgBoxKind and MsgBoxResult. An empty line column
// means nothing may be printed. For example, Modforce with force true prints nothing and answers
// Yes, while the same row without force prints a hint and answers No.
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
    // The printed sentence comes from the key ModError and ignores the given text "Model error",
    // and an Info box here answers No.
    QTest::newRow("data file of an unknown model")
        << "ModError"
        << "/data/a.dat"
        << ""
        << "Model error" << info << false << ""
        << "rvk48ctl: /data/a.dat: holds the data of a radio model this program does not "
           "know\n"
        << int(MsgBoxResult::No);
    // The value X999 is printed in parentheses after the text the key chooses.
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
    // Without --force, the yes/no question is not asked. A hint naming the radio's model R151 is
    // printed and the answer is No.
    QTest::newRow("force question without --force")
        << "Modforce"
        << "ttyUSB0"
        << "R151"
        << "Force?" << yesNo << false << ""
        << "rvk48ctl: ttyUSB0: the radio is a R151, another model than the data file's: use "
           "--force to write\n"
        << int(MsgBoxResult::No);
    // With force true, Modforce is answered Yes silently.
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
                                                        << "rvk48ctl: Force?\n"
                                                        << int(MsgBoxResult::No);
    // A RetryCancel box is answered Cancel, so the failing line is not retried. The subject
    // /dev/pts/7 is printed, not the job's port ttyUSB2.
    QTest::newRow("line error of one port")
        << "ComError"
        << "/dev/pts/7"
        << ""
        << "Check the cable" << int(MsgBoxKind::RetryCancel) << false << "ttyUSB2"
        << "rvk48ctl: /dev/pts/7: Check the cable\n"
        << int(MsgBoxResult::Cancel);
    // A file is named by itself, not by the port of the job that saves it.
    QTest::newRow("file of one port's job")
        << "CannotSave"
        << "b.dat"
        << "full"
        << "Cannot save \"b.dat\": full." << info << false << "ttyUSB2"
        << "rvk48ctl: b.dat: cannot be written: full\n"
        << int(MsgBoxResult::Ok);
    // The value "No such file or directory" is shortened to "no such file" in the printed line.
    QTest::newRow("file that is not there") << "CannotOpen"
                                            << "/rvk48-none/a.dat"
                                            << "No such file or directory"
                                            << "Cannot open" << info << false << ""
                                            << "rvk48ctl: /rvk48-none/a.dat: no such file\n"
                                            << int(MsgBoxResult::Ok);
    // The port hint names what the device is, whatever the key guessed.
    QTest::newRow("port that does not exist") << "LPortError"
                                              << "/dev/rvk48-none"
                                              << ""
                                              << "Unable to open the port!" << info << false << ""
                                              << "rvk48ctl: /dev/rvk48-none: no such device\n"
                                              << int(MsgBoxResult::Ok);
    // Although the key speaks of access and the text mentions dialout, /dev/null exists and is not
    // a serial device, so the line says so.
    QTest::newRow("port that is not a serial device")
        << "PortNoAccess"
        << "/dev/null"
        << ""
        << "Unable to open the port!\nAdd your user to dialout" << info << false << ""
        << "rvk48ctl: /dev/null: not a serial device\n"
        << int(MsgBoxResult::Ok);
    // The fixture path joins the string literals at compile time. A regular file given as a port
    // is reported as not a serial device.
    QTest::newRow("port that is a plain file")
        << "LPortError" << RVK48_FIXTURES "/channels-R451.dat"
        << ""
        << "Unable to open the port!" << info << false << ""
        << "rvk48ctl: " RVK48_FIXTURES "/channels-R451.dat: not a serial device\n"
        << int(MsgBoxResult::Ok);
    // This row runs at the verbosity the other test restored to Normal, so a success prints
    // nothing and answers Ok.
    QTest::newRow("success, not verbose") << "ReadOk"
                                          << "ttyUSB0"
                                          << ""
                                          << "Reading completed!" << info << false << ""
                                          << "" << int(MsgBoxResult::Ok);
    // With an empty subject, the line is the program prefix and the given text, with no subject
    // between them.
    QTest::newRow("the program's own message") << "NotANumber"
                                               << ""
                                               << ""
                                               << "'x' is not a number" << info << false << ""
                                               << "rvk48ctl: 'x' is not a number\n"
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
        // Most rows give an empty job port. Only rows with a subject of their own use one, and
        // they show that the subject wins.
        presenter.setPort(jobPort);
        // The braces build the message from key, subject and value in that order, and kind goes
        // through as a plain int.
        answer = ShowMsgBox({key, subject, value}, QStringLiteral("Confirm"), text, kind);
    }
    const QString lines = printed(out);
    std::fclose(out);
    QTEST(lines, "line");
    QTEST(answer, "answer");
}

// QTEST_GUILESS_MAIN builds a main with a QCoreApplication, so the presenter is tested without a
// GUI.
QTEST_GUILESS_MAIN(tst_CommandPresenter)
#include "tst_CommandPresenter.moc"
