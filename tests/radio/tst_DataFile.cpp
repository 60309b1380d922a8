/*
 * Tests reading and writing the radio data file. EncodeDataFile and SaveDataFile turn the
 * program's model, band, function settings, message lines and channel table into a block image;
 * DecodeDataFile, ApplyDataFile and LoadDataFile bring one back. Each Fixture owns a whole set of
 * program state started with the model and band catalogues and the R451 model, so two fixtures can
 * act as writer and reader. ScriptedPresenter records the message boxes shown, and snapshot
 * captures everything a load could touch, so a refused file can be shown to change nothing.
 */
#include "support/ChannelOf.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDir.h"

#include "app/AppState.h"
#include "app/BandList.h"
#include "app/Catalogue.h"
#include "app/RadioModel.h"
#include "lang/Language.h"
#include "radio/ChannelTable.h"
#include "radio/DataFile.h"
#include "radio/FunctionSettings.h"
#include "radio/MemoryLayout.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using Col = TChannelTable::Column;

namespace {

// A fresh copy of the program's current data, started as the program starts.
struct Fixture {
    RadioModelList models;
    BandList bands;
    AppState all;
    FunctionSettings fun;
    EmbeddedMessage msg;
    TLanguage language;
    ChannelTexts texts = ChannelTexts::BuiltIn();
    TChannelTable table;
    MemoryImage image;
    // data is built from the members declared above it, which is why it comes last.
    RadioData data{table, fun, msg, all, models, bands, texts, language, image};

    // Each message text is set to its own key name, so a test can tell which message a box showed
    // by that word; %1 and %2 take the file name and the reason.
    Fixture() {
        BuildBandList(bands);
        BuildModelCatalogue(models, all);
        language.Caution = QStringLiteral("Caution");
        language.Confirmation = QStringLiteral("Confirmation");
        language.FileError = QStringLiteral("FileError");
        language.ModError = QStringLiteral("ModError");
        language.CannotOpenFile = QStringLiteral("Cannot open %1: %2");
        language.CannotReadFile = QStringLiteral("Cannot read %1: %2");
        language.CannotSaveFile = QStringLiteral("Cannot save %1: %2");
        select(QStringLiteral("R451"), QString());
    }

    // Switches model and band as the program does, then resets settings, message and table. An
    // empty band picks the model's default, and the code must name a known model, since the lookup
    // result is dereferenced.
    void select(const QString &code, const QString &band) {
        const RadioModel *model = models.FindModelByCode(code);
        SelectModel(all, *model);
        SelectBand(all, band.isEmpty() ? model->DefaultBand : band);
        fun.LoadDefaults();
        msg.Clear();
        table.ResetChannels(all.ChannelCount, texts);
    }

    // Everything a load may change, as text, to tell whether anything changed.
    QStringList snapshot() const {
        // Entry 3 is FileStamp, which the round-trip test clears on one side. Each table cell adds
        // its shown text, code text and read-only flag, so a change to any of them shows.
        QStringList state = {all.ModelCode,
                             all.ModelName,
                             all.BandText,
                             all.FileStamp,
                             QString::number(all.ChannelCount),
                             QString::number(all.BandLow),
                             QString::number(all.BandHigh),
                             QString::number(all.Modified),
                             msg.LineA,
                             msg.LineB};
        // Reads each function setting through the member pointer listed for it in
        // kFunctionSettings.
        for (const FunctionSetting &setting : kFunctionSettings)
            state << QString::number(fun.*setting.field);
        for (int row = 0; row < table.RowCount(); ++row)
            for (int column = 0; column < table.ColumnCount(); ++column)
                state << table.DisplayText(column, row) << table.CodeText(column, row)
                      << QString::number(table.IsReadOnly(column, row));
        return state;
    }

    // Channels with every kind of value; options walk through all 32 combinations over the
    // channel numbers and the two passes.
    void fillChannels(int pass) {
        const QStringList tones = {QString(), QStringLiteral("67.0"), QStringLiteral("D023N"),
                                   QStringLiteral("D754I"), QStringLiteral("250.3")};
        for (int n = 1; n <= all.ChannelCount; ++n) {
            // Channel n of pass p gets combination (n - 1 + 16p) mod 32, and bit b of it becomes
            // option b. For channel 3 in pass 1 that is 18, binary 10010, giving options 0, 1, 0,
            // 0, 1.
            const int combination = (n - 1 + pass * 16) % 32;
            std::array<int, 5> options;
            for (int bit = 0; bit < 5; ++bit)
                options[bit] = (combination >> bit) & 1;
            // Every third channel has no TX (-1.0); the rest step up from 465.0 by 0.00625 per
            // channel number.
            const double tx = n % 3 == 0 ? -1.0 : 465.0 + n * 0.00625;
            // Decode and encode take tones two places apart in the list of five, so each channel
            // pairs two different tones, the empty one included.
            table.LoadChannel(TChannelTable::RowOf(n),
                              ChannelOf(460.0 + n * 0.0125, tx, tones[n % tones.size()],
                                        tones[(n + 2) % tones.size()], options),
                              texts);
        }
        // Channel 7 is emptied, so an unused channel between used ones is covered as well.
        table.ClearChannel(TChannelTable::RowOf(7));
    }
};

#ifdef Q_OS_UNIX
// Folder permissions mean nothing to root, who runs the tests on the build machines: the part of
// a test that needs them runs with the rights of an ordinary user ("nobody" when we are root).
class Unprivileged {
public:
    // Takes back root's rights however the test ends, so later tests run as before.
    ~Unprivileged() { leave(); }
    // The user id files should be given to: the nobody id when running as root, otherwise the
    // current effective id.
    uid_t uid() const { return m_root ? kNobody : ::geteuid(); }

    // False when the rights cannot be taken here.
    bool enter() {
        // A run that is not root already lacks the power to bypass permissions, so nothing needs
        // to change.
        if (!m_root)
            return true;
        // seteuid changes only the effective id; the real id stays root, which is what lets leave
        // take the rights back.
        m_entered = ::seteuid(kNobody) == 0;
        return m_entered;
    }
    void leave() {
        // Failing to regain root would leave the rest of the run without its rights, so the run
        // stops.
        if (m_entered && ::seteuid(0) != 0)
            qFatal("cannot take back the rights of root");
        m_entered = false;
    }

private:
    static constexpr uid_t kNobody = 65534;
    bool m_root = ::geteuid() == 0;
    bool m_entered = false;
};
#endif

// n erased blocks of 16 bytes, every byte 0xFF.
QByteArray ff(int blocks) {
    return QByteArray(blocks * 16, char(0xFF));
}

// One 16-byte block: the given hex bytes, then 0xFF up to 16; the hex must not hold more than 16
// bytes.
QByteArray block(const char *hex) {
    QByteArray bytes = QByteArray::fromHex(hex);
    return bytes + QByteArray(16 - bytes.size(), char(0xFF));
}

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT

private slots:
    // Pins the exact bytes written for the startup state at a fixed time. Afterwards both bit
    // strings show sixteen zeros, one per channel, with no channel used.
    void startupDataIsByteExact() {
        Fixture f;
        const QDateTime stamp(QDate(2024, 3, 7), QTime(9, 5));
        const std::optional<QByteArray> bytes = EncodeDataFile(f.data, stamp);
        QVERIFY(bytes);
        // 992 bytes are 62 blocks: 1 + 16 + 38 + 1 + 4 + 1 + 1.
        const QByteArray expected = block("5052343531450470e80703070905") + ff(16) + ff(38) +
                                    block("01010000040001010001") + ff(4) + block("03050106") +
                                    block("0000f43135345250");
        QCOMPARE(bytes->size(), 992);
        QCOMPARE(bytes->toHex(), expected.toHex());
        QCOMPARE(f.all.ChannelUsedBits, QString(16, u'0'));
        QCOMPARE(f.all.ScanAddBits, QString(16, u'0'));

        // The file on disk holds the same, apart from the time of the save.
        TestFolder folder;
        f.all.Modified = true;
        QCOMPARE(SaveDataFile(f.data, folder.file("start.dat")), DataFileResult::Ok);
        QVERIFY(!f.all.Modified);
        const QByteArray saved = folder.read("start.dat");
        QCOMPARE(saved.size(), 992);
        // Bytes 8 to 13 hold the time of saving, so only that span may differ from the fixed-time
        // encode.
        QCOMPARE(saved.left(8), expected.left(8));
        QCOMPARE(saved.mid(14), expected.mid(14));
    }

    // pass selects the option combinations; the message rows cover empty lines, 16 against 17
    // characters, and a full 32 against a single one.
    void saveThenLoadRestoresEverything_data() {
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("lineA");
        QTest::addColumn<QString>("lineB");
        QTest::newRow("empty lines") << 0 << ""
                                     << "";
        QTest::newRow("16 and 17") << 1 << "ABCDEFGHIJKLMNOP"
                                   << "ABCDEFGHIJKLMNOPQ";
        QTest::newRow("32 and 1") << 0 << "abcdefghijklmnopqrstuvwxyz 01234"
                                  << "Z";
    }
    void saveThenLoadRestoresEverything() {
        QFETCH(int, pass);
        QFETCH(QString, lineA);
        QFETCH(QString, lineB);
        Fixture f;
        f.select(QStringLiteral("R451"), QStringLiteral("400 - 470MHz"));
        f.fillChannels(pass);
        f.msg.LineA = lineA;
        f.msg.LineB = lineB;
        qint32 value = 0;
        // Every value the blocks keep: bit fields take 0 and 1, byte fields more.
        for (const FunctionSetting &setting : kFunctionSettings)
            f.fun.*setting.field = (value++ + pass) % (setting.mask == 0x01 ? 2 : 10);
        f.all.Modified = true;
        TestFolder folder;
        ScriptedPresenter boxes;
        QCOMPARE(SaveDataFile(f.data, folder.file("all.dat")), DataFileResult::Ok);
        // before is taken after the save, so it already has Modified cleared, and the load must
        // clear it too.
        QStringList before = f.snapshot();

        Fixture g;
        g.all.Modified = true;
        QCOMPARE(LoadDataFile(g.data, folder.file("all.dat")), DataFileResult::Ok);
        // A successful load shows no box.
        QVERIFY(boxes.calls().isEmpty());
        QVERIFY(!g.all.FileStamp.isEmpty());
        g.all.FileStamp.clear();
        before[3].clear(); // the stamp: only the loaded side has one
        QCOMPARE(g.snapshot(), before);
    }

    // A file written for another model makes the load switch model, band, limits and channel count
    // to the file's instead of refusing it.
    void loadingOtherModelSwitchesModelAndBand() {
        Fixture vhf;
        vhf.select(QStringLiteral("R151"), QStringLiteral("136 - 174MHz"));
        vhf.table.LoadChannel(2, ChannelOf(145.5, -1.0, QString(), QString(), {1, 0, 1, 1, 1}),
                              vhf.texts);
        TestFolder folder;
        QCOMPARE(SaveDataFile(vhf.data, folder.file("vhf.dat")), DataFileResult::Ok);

        Fixture f;
        QCOMPARE(LoadDataFile(f.data, folder.file("vhf.dat")), DataFileResult::Ok);
        QCOMPARE(f.all.ModelCode, QStringLiteral("R151"));
        QCOMPARE(f.all.ModelName, QStringLiteral("RVK-48(VHF)"));
        QCOMPARE(f.all.Model, f.models.FindModelByCode(QStringLiteral("R151")));
        QCOMPARE(f.all.BandText, QStringLiteral("136 - 174MHz"));
        QCOMPARE(f.all.BandLow, 136.0);
        QCOMPARE(f.all.BandHigh, 174.0);
        QCOMPARE(f.all.LimitLow, 67.0);
        QCOMPARE(f.all.ChannelCount, 16);
        QCOMPARE(f.table.DisplayText(Col::ColRx, 2), QStringLiteral("145.50000"));
        // The channel was saved without TX and with no tones, and loads back with an empty TX cell
        // and the None text.
        QCOMPARE(f.table.DisplayText(Col::ColTx, 2), QString());
        QCOMPARE(f.table.DisplayText(Col::ColDecode, 2), QStringLiteral("None"));
    }

    // A row with tones but an empty RX is written as an erased block and counted as unused.
    // Channel n is block n after the header, so row 3, channel 2, is bytes 32 to 47.
    void rowWithoutRxIsSavedEmpty() {
        Fixture f;
        f.table.LoadChannel(3, ChannelOf(460.0, 460.0, QStringLiteral("67.0"), QString(), {}),
                            f.texts);
        f.table.SetDisplayText(Col::ColRx, 3, QString());
        const std::optional<QByteArray> bytes =
            EncodeDataFile(f.data, QDateTime::currentDateTime());
        QVERIFY(bytes);
        QCOMPARE(bytes->mid(16 * 2, 16), ff(1));
        QCOMPARE(f.all.ChannelUsedBits, QString(16, u'0'));
    }

    // A model with 130 channels and 3 spare blocks gives 16 * (130 + 3 + 7) + 64 bytes, the last
    // 64 being four 16-byte map blocks.
    void largeModelsCarryChannelMaps() {
        Fixture f;
        auto big = std::make_unique<RadioModel>(QStringLiteral("R999"), QStringLiteral("Big"), 130);
        big->SetLimits(300.0, 650.0);
        big->SetSpareBlocks(3);
        const RadioModel *model = big.get();
        f.models.AddModel(std::move(big));
        SelectModel(f.all, *model);
        SelectBand(f.all, QStringLiteral("450 - 470MHz"));
        f.table.ResetChannels(130, f.texts);
        f.table.LoadChannel(TChannelTable::RowOf(1),
                            ChannelOf(460.0, -1.0, QString(), QString(), {0, 0, 1, 0, 0}), f.texts);
        f.table.LoadChannel(TChannelTable::RowOf(130),
                            ChannelOf(461.0, -1.0, QString(), QString(), {0, 0, 0, 0, 0}), f.texts);
        const std::optional<QByteArray> bytes =
            EncodeDataFile(f.data, QDateTime::currentDateTime());
        QVERIFY(bytes);
        QCOMPARE(bytes->size(), DataFileSize(*model));
        QCOMPARE(bytes->size(), 16 * (130 + 3 + 7) + 64);
        const QByteArray maps = bytes->right(64);
        // The first two map blocks hold 128 channel bits each: channel 1 is bit 0 of the first and
        // channel 130 bit 1 of the second, hence 01 and 02. The other two hold only channel 1, the
        // one channel whose third option is 1.
        QCOMPARE(maps.mid(0, 16).toHex(), block("01").replace(1, 15, QByteArray(15, 0)).toHex());
        QCOMPARE(maps.mid(16, 16).toHex(), block("02").replace(1, 15, QByteArray(15, 0)).toHex());
        QCOMPARE(maps.mid(32, 16).toHex(), block("01").replace(1, 15, QByteArray(15, 0)).toHex());
        QCOMPARE(maps.mid(48, 16).toHex(), QByteArray(16, 0).toHex());

        // The reader must learn the added model before it can decode the file.
        Fixture g;
        g.models.AddModel(std::make_unique<RadioModel>(*model));
        DecodedDataFile decoded;
        QCOMPARE(DecodeDataFile(*bytes, g.models, g.bands, decoded), DataFileResult::Ok);
        QCOMPARE(decoded.Channels.size(), 2);
        QCOMPARE(decoded.Channels.last().Number, 130);
    }

    // Tries every length from 0 to 1100 except the real size, with the good file cut short or
    // padded with 0xFF. Each must be refused as damaged with exactly one box, and the state must
    // outlast all of them unchanged.
    void damagedFilesChangeNothing() {
        Fixture source;
        source.fillChannels(0);
        const std::optional<QByteArray> good =
            EncodeDataFile(source.data, QDateTime::currentDateTime());
        QVERIFY(good);

        Fixture f;
        f.fillChannels(1);
        f.msg.LineA = QStringLiteral("KEEP");
        f.all.Modified = true;
        const QStringList before = f.snapshot();
        TestFolder folder;
        ScriptedPresenter boxes;
        for (int length = 0; length <= 1100; ++length) {
            if (length == good->size())
                continue;
            QByteArray bytes = good->left(length);
            // Past the good size, left returns the whole file and the gap is filled with 0xFF;
            // below it, nothing is appended.
            bytes.append(QByteArray(length - bytes.size(), char(0xFF)));
            folder.write("damaged.dat", bytes);
            const DataFileResult result = LoadDataFile(f.data, folder.file("damaged.dat"));
            QVERIFY2(result == DataFileResult::Damaged, qPrintable(QString::number(length)));
            QCOMPARE(boxes.calls().size(), 1);
            QCOMPARE(boxes.calls().first().text, QStringLiteral("FileError"));
            QCOMPARE(boxes.calls().first().caption, QStringLiteral("Confirmation"));
            boxes.clear();
        }
        QCOMPARE(f.snapshot(), before);
    }

    // 3000 inputs from a fixed seed: half have the layout size 992, and one in four keeps the real
    // header. A decode may fail, but a failure must leave a fresh fixture untouched, and a success
    // must give data that encodes again.
    void randomBytesNeverCrash() {
        Fixture source;
        const std::optional<QByteArray> good =
            EncodeDataFile(source.data, QDateTime::currentDateTime());
        QVERIFY(good);
        QRandomGenerator random(7);
        ScriptedPresenter boxes;
        for (int i = 0; i < 3000; ++i) {
            const int length = i % 2 ? 992 : static_cast<int>(random.bounded(1200));
            QByteArray bytes(length, 0);
            for (char &byte : bytes)
                byte = static_cast<char>(random.bounded(256));
            if (i % 4 == 1) // keep a real header so that the blocks behind it are decoded
                bytes.replace(0, 16, good->left(16));
            Fixture f;
            const QStringList before = f.snapshot();
            DecodedDataFile decoded;
            const DataFileResult result = DecodeDataFile(bytes, f.models, f.bands, decoded);
            if (result == DataFileResult::Ok) {
                ApplyDataFile(f.data, decoded);
                // Whatever was loaded saves again.
                QVERIFY(EncodeDataFile(f.data, QDateTime::currentDateTime()));
            } else {
                QCOMPARE(f.snapshot(), before);
            }
        }
    }

    // Overwriting the four header bytes from offset 1 with a code no model has makes the load fail
    // as an unknown model, with one box and no change.
    void unknownModelIsRefused() {
        Fixture source;
        std::optional<QByteArray> bytes = EncodeDataFile(source.data, QDateTime::currentDateTime());
        QVERIFY(bytes);
        bytes->replace(1, 4, "X999");
        TestFolder folder;
        folder.write("other.dat", *bytes);
        Fixture f;
        f.fillChannels(0);
        f.all.Modified = true;
        const QStringList before = f.snapshot();
        ScriptedPresenter boxes;
        QCOMPARE(LoadDataFile(f.data, folder.file("other.dat")), DataFileResult::UnknownModel);
        QCOMPARE(boxes.calls().size(), 1);
        QCOMPARE(boxes.calls().first().caption, QStringLiteral("Confirmation"));
        QCOMPARE(boxes.calls().first().text, QStringLiteral("ModError"));
        QCOMPARE(boxes.calls().first().kind, 1);
        QCOMPARE(f.snapshot(), before);
    }

    // Sizes other than the layout's are damaged; 992 zero bytes pass the size check and are
    // refused only for naming no model.
    void fileOfNoLayoutSizeIsNoDataFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DataFileResult>("result");
        QTest::addColumn<QString>("message");
        QByteArray noise(500, 0);
        QRandomGenerator random(11);
        for (char &byte : noise)
            byte = static_cast<char>(random.bounded(256));
        QTest::newRow("500 zero bytes")
            << QByteArray(500, 0) << DataFileResult::Damaged << "FileError";
        QTest::newRow("500 random bytes") << noise << DataFileResult::Damaged << "FileError";
        QTest::newRow("layout size, no model")
            << QByteArray(992, 0) << DataFileResult::UnknownModel << "ModError";
    }
    void fileOfNoLayoutSizeIsNoDataFile() {
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.fillChannels(0);
        f.all.Modified = true;
        const QStringList before = f.snapshot();
        TestFolder folder;
        folder.write("some.dat", bytes);
        ScriptedPresenter boxes;
        QTEST(LoadDataFile(f.data, folder.file("some.dat")), "result");
        QCOMPARE(boxes.calls().size(), 1);
        QTEST(boxes.calls().first().text, "message");
        QCOMPARE(f.snapshot(), before);
    }

    // 976 is the start of the last block of the 992-byte file. When its code names a known model,
    // the decode keeps the header's model object but reports the ident's code.
    void identBlockCodeIsTakenWhenItNamesAModel() {
        Fixture source;
        std::optional<QByteArray> bytes = EncodeDataFile(source.data, QDateTime::currentDateTime());
        QVERIFY(bytes);
        bytes->replace(976 + 3, 4, "151R"); // ident says R151, header says R451
        Fixture f;
        DecodedDataFile decoded;
        QCOMPARE(DecodeDataFile(*bytes, f.models, f.bands, decoded), DataFileResult::Ok);
        QCOMPARE(decoded.Model->ModelCode, QStringLiteral("R451"));
        QCOMPARE(decoded.ModelCode, QStringLiteral("R151"));
    }

    // An ident code that names no model makes the whole file damaged.
    void identBlockNamingNoModelIsRefused() {
        Fixture source;
        std::optional<QByteArray> bytes = EncodeDataFile(source.data, QDateTime::currentDateTime());
        QVERIFY(bytes);
        bytes->replace(976 + 3, 4, "999X");
        Fixture f;
        const QStringList before = f.snapshot();
        DecodedDataFile decoded;
        QCOMPARE(DecodeDataFile(*bytes, f.models, f.bands, decoded), DataFileResult::Damaged);
        QCOMPARE(f.snapshot(), before);
    }

    // Opening a missing file is reported in one box that names the file, and changes nothing.
    void missingFileIsReported() {
        Fixture f;
        f.all.Modified = true;
        const QStringList before = f.snapshot();
        TestFolder folder;
        ScriptedPresenter boxes;
        QCOMPARE(LoadDataFile(f.data, folder.file("missing.dat")), DataFileResult::CannotOpen);
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY(boxes.calls().first().text.contains(QStringLiteral("missing.dat")));
        QCOMPARE(f.snapshot(), before);
    }

    void saveReplacesFileInFolderThatTakesNoNewFile() {
#ifdef Q_OS_UNIX
        // The folder may not take a new file, so there is no room for a temporary one beside the
        // target; the target itself may be written.
        TestFolder folder;
        const QString locked = folder.file("locked");
        const QString path = locked + "/radio.dat";
        QVERIFY(QDir().mkdir(locked));
        folder.write("locked/radio.dat", "previous contents");
        Unprivileged user;
        // The test folder must stay enterable for the user without privileges.
        QCOMPARE(::chmod(qPrintable(folder.path()), 0755), 0);
        // The target belongs to that user, so it can be rewritten in place.
        QCOMPARE(::chown(qPrintable(path), user.uid(), gid_t(-1)), 0);
        // 0555 leaves the folder readable and enterable, but no one without privileges can add a
        // file to it.
        QCOMPARE(::chmod(qPrintable(locked), 0555), 0);
        // Gives the folder its write rights back however the test ends, so it can be removed.
        const auto unlock = qScopeGuard([&] { ::chmod(qPrintable(locked), 0755); });

        Fixture f;
        f.all.Modified = true;
        ScriptedPresenter boxes;
        // The rights are given up only after chown, which needs root.
        if (!user.enter())
            QSKIP("cannot take the rights of a user without privileges here");
        QCOMPARE(SaveDataFile(f.data, path), DataFileResult::Ok);
        user.leave();
        QCOMPARE(boxes.calls().size(), 0);
        QVERIFY(!f.all.Modified);
        // No temporary or leftover file stays in the folder, hidden ones included.
        QCOMPARE(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"radio.dat"});
        DecodedDataFile decoded;
        QCOMPARE(DecodeDataFile(folder.read("locked/radio.dat"), f.models, f.bands, decoded),
                 DataFileResult::Ok);
#else
        QSKIP("folder permissions of this kind are a Unix matter");
#endif
    }

    // A file whose blocks hold bits that no window shows gets them back from a save, whatever
    // is edited in between; only the edited channel's frequency and the time of saving change.
    void unshownBitsSurviveLoadEditSave_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("sprinkle");
        QTest::addColumn<bool>("edit");
        QTest::newRow("channels, bits set everywhere")
            << QStringLiteral("channels-R451.dat") << true << true;
        QTest::newRow("R151, bits set everywhere")
            << QStringLiteral("startup-R151.dat") << true << true;
        QTest::newRow("erased settings, unedited")
            << QStringLiteral("settings-erased-R451.dat") << false << false;
    }
    void unshownBitsSurviveLoadEditSave() {
        QFETCH(QString, fixture);
        QFETCH(bool, sprinkle);
        QFETCH(bool, edit);
        QFile file(QStringLiteral(RVK48_FIXTURES "/") + fixture);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray source = file.readAll();
        // MemoryLayout(16, 39) is the layout whose size the fixtures must match, as checked next.
        const MemoryLayout layout(16, 39);
        QCOMPARE(source.size(), layout.fileSize());
        if (sprinkle) {
            for (int index = 0; index < source.size() / 16; ++index) {
                const Block modelled = MemoryLayout::ModelledBits(layout.fileRegionOf(index));
                for (int i = 0; i < 16; ++i) {
                    // Each unmodelled bit is set from a pattern that varies by block and byte, so
                    // a save that cleared or moved such bits would show.
                    const auto pattern = quint8(0x5A ^ index ^ (i << 4));
                    const auto ours = quint8(source.at(index * 16 + i));
                    // Modelled bits keep the file's value; the others take the pattern.
                    source[index * 16 + i] = char((ours & modelled[i]) | (pattern & ~modelled[i]));
                }
            }
        }
        TestFolder folder;
        folder.write("source.dat", source);
        Fixture f;
        ScriptedPresenter boxes;
        QCOMPARE(LoadDataFile(f.data, folder.file("source.dat")), DataFileResult::Ok);
        // Channel 3's block: two past the first block of the channel region.
        const int channelBlock = layout.region(MemoryRegionKind::Channels).fileBlock + 2;
        if (edit) {
            f.table.LoadChannel(
                TChannelTable::RowOf(3),
                ChannelOf(460.0, -1.0, QString(), QString(), TChannelTable::kNewChannelOptions),
                f.texts);
            // After a fresh load of channel 3 only its RX changes, so only that block's modelled
            // bits may move.
            f.table.SetDisplayText(Col::ColRx, TChannelTable::RowOf(3),
                                   QStringLiteral("462.55000"));
        }
        f.all.Modified = true;
        QCOMPARE(SaveDataFile(f.data, folder.file("saved.dat")), DataFileResult::Ok);
        QVERIFY(boxes.calls().isEmpty());
        const QByteArray saved = folder.read("saved.dat");
        QCOMPARE(saved.size(), source.size());
        const Block channelBits = MemoryLayout::ModelledBits(MemoryRegionKind::Channels);
        for (int at = 0; at < saved.size(); ++at) {
            const auto was = quint8(source.at(at));
            const auto now = quint8(saved.at(at));
            if (at >= 8 && at < 14)
                continue; // the time of saving
            if (edit && at / 16 == channelBlock) {
                // The edited channel is encoded anew; only its shown bits may move.
                QCOMPARE(now & ~channelBits[at % 16], was & ~channelBits[at % 16]);
                continue;
            }
            QVERIFY2(now == was, qPrintable(QStringLiteral("byte 0x%1 was %2, saved %3")
                                                .arg(at, 3, 16, QChar(u'0'))
                                                .arg(was, 2, 16, QChar(u'0'))
                                                .arg(now, 2, 16, QChar(u'0'))));
        }
        if (edit)
            QCOMPARE(saved.mid(channelBlock * 16, 4).toHex(), QByteArray("00502546"));
    }

    // A save that cannot encode must leave the old file as it was, keep Modified set and report
    // the file and channel in one box.
    void failedSaveKeepsThePreviousFile() {
        Fixture f;
        TestFolder folder;
        const QByteArray previous("previous contents");
        folder.write("keep.dat", previous);
        f.table.LoadChannel(2, ChannelOf(460.0, -1.0, QString(), QString(), {}), f.texts);
        // "4.6.0" is no frequency, so the encode fails on channel 1.
        f.table.SetDisplayText(Col::ColRx, 2, QStringLiteral("4.6.0"));
        f.all.Modified = true;
        ScriptedPresenter boxes;
        QCOMPARE(SaveDataFile(f.data, folder.file("keep.dat")), DataFileResult::CannotEncode);
        QCOMPARE(folder.read("keep.dat"), previous);
        QVERIFY(f.all.Modified);
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY(boxes.calls().first().text.contains(QStringLiteral("keep.dat")));
        QVERIFY(boxes.calls().first().text.contains(QStringLiteral("channel 1")));

        boxes.clear();
        f.table.ClearChannel(2);
        // Saving into a folder that does not exist fails at opening, keeps Modified set and leaves
        // keep.dat as the only file in the test folder.
        QCOMPARE(SaveDataFile(f.data, folder.file("no/such/folder/x.dat")),
                 DataFileResult::CannotOpen);
        QCOMPARE(boxes.calls().size(), 1);
        QVERIFY(boxes.calls().first().text.contains(QStringLiteral("x.dat")));
        QVERIFY(f.all.Modified);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"keep.dat"});
    }
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_DataFile.moc"
