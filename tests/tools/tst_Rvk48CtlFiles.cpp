#include "support/Rvk48Ctl.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

using Run = CtlRun;

Run rvk48ctl(const QStringList &args) {
    return runRvk48Ctl(args);
}

QString fixture(const char *name) {
    return QStringLiteral(RVK48_FIXTURES "/") + name;
}

QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRvk48CtlFiles : public QObject {
    Q_OBJECT

private slots:
    void dumpJsonOfKnownFile() {
        const Run run = rvk48ctl({"dump", "--json", fixture("channels-R451.dat")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, readFile(fixture("channels-R451.json")));
    }

    void dumpTextShowsEveryPart() {
        const Run run = rvk48ctl({"dump", fixture("channels-R451.dat")});
        QCOMPARE(run.exitCode, 0);
        const QString text = QString::fromUtf8(run.out);
        for (const char *expected :
             {"R451 RVK-48(UHF)", "450 - 490MHz", "2024-05-06 07:08", "TxTimeOut            10",
              "HELLO WORLD 1234567", "\"RVK48\"",
              "   1  460.01250  465.01250  67.0    D023N   High   Wide    No    No    No\n",
              "   5  450.00625  450.00625  D754I   250.3   Low    Narrow  Yes   Yes   Yes\n"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }

    void newWritesStartupData_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::newRow("default") << QStringList() << "R451"
                                 << "450 - 470MHz";
        QTest::newRow("vhf") << QStringList{"--model", "R151"} << "R151"
                             << "150 - 174MHz";
        QTest::newRow("vhf band") << QStringList{"--band", "216 - 223MHz", "--model", "R151"}
                                  << "R151"
                                  << "216 - 223MHz";
    }
    void newWritesStartupData() {
        QFETCH(QStringList, options);
        QFETCH(QString, model);
        QFETCH(QString, band);
        TestFolder folder;
        const QString path = folder.file("new.dat");
        QCOMPARE(rvk48ctl(QStringList{"new", path} + options).exitCode, 0);
        QCOMPARE(readFile(path).size(), 992);
        const Run dump = rvk48ctl({"dump", path, "--json"});
        QCOMPARE(dump.exitCode, 0);
        const QJsonObject json = QJsonDocument::fromJson(dump.out).object();
        QCOMPARE(json.value("ModelCode").toString(), model);
        QCOMPARE(json.value("BandText").toString(), band);
        QCOMPARE(json.value("Channels").toArray().size(), 0);
        QCOMPARE(json.value("Fun").toObject().value("TxTimeOut").toInt(), 6);
        QCOMPARE(json.value("Fun").toObject().size(), 15);
    }

    void badArgumentsExitWithUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("dump nothing") << QStringList{"dump"};
        QTest::newRow("dump two files") << QStringList{"dump", "a.dat", "b.dat"};
        QTest::newRow("dump unknown option") << QStringList{"dump", "--xml", "a.dat"};
        QTest::newRow("new nothing") << QStringList{"new"};
        QTest::newRow("new unknown model") << QStringList{"new", "@OUT", "--model", "R999"};
        QTest::newRow("new unknown band") << QStringList{"new", "@OUT", "--band", "1 - 2MHz"};
        QTest::newRow("new band of other model")
            << QStringList{"new", "@OUT", "--band", "136 - 174MHz"};
        QTest::newRow("new option without value") << QStringList{"new", "@OUT", "--model"};
    }
    void badArgumentsExitWithUsage() {
        QFETCH(QStringList, args);
        TestFolder folder;
        args.replaceInStrings(QStringLiteral("@OUT"), folder.file("out.dat"));
        const Run run = rvk48ctl(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("usage:"));
        QVERIFY(!QFile::exists(folder.file("out.dat")));
    }

    void refusedFilesExitWithMessage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = readFile(fixture("channels-R451.dat"));
        QByteArray otherModel = good;
        otherModel.replace(1, 4, "X999");
        const QString damaged = QStringLiteral("数据文件已损坏或不完整！");
        QTest::newRow("empty") << QByteArray() << damaged;
        QTest::newRow("short") << good.left(991) << damaged;
        QTest::newRow("long") << good + QByteArray(1, char(0xFF)) << damaged;
        QTest::newRow("500 zero bytes") << QByteArray(500, 0) << damaged;
        QTest::newRow("unknown model")
            << otherModel
            << QStringLiteral("holds the data of a radio model this program does not know");
    }
    void refusedFilesExitWithMessage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        TestFolder folder;
        folder.write("bad.dat", bytes);
        // Writing refuses the file before it looks for the port.
        const QStringList commands[] = {
            {"dump", "--json", folder.file("bad.dat")},
            {"write", "--port", folder.file("no-port"), folder.file("bad.dat")}};
        for (const QStringList &command : commands) {
            const Run run = rvk48ctl(command);
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.out.isEmpty());
            const QString err = QString::fromUtf8(run.err);
            QVERIFY2(err.contains(message), qPrintable(err));
            // A command cannot be answered: nothing it prints asks.
            QVERIFY2(!err.contains(QLatin1Char('?')) && !err.contains(QChar(0xFF1F)),
                     qPrintable(err));
            QVERIFY(!err.contains("usage:"));
        }
    }

    void missingFileIsNamed() {
        TestFolder folder;
        const Run run = rvk48ctl({"dump", folder.file("missing.dat")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("missing.dat"));
    }
};

QTEST_GUILESS_MAIN(TestRvk48CtlFiles)
#include "tst_Rvk48CtlFiles.moc"
