/*
 * Checks the defaults of FunctionSettings, EmbeddedMessage and TestFrequencies, and how
 * CheckRadioData forces out-of-range function settings back into range. fieldsOf and funOf convert
 * between the record and a list of 15 ints in one fixed field order, so table rows can be written
 * as lists.
 */
#include "radio/EmbeddedMessage.h"
#include "radio/FunctionSettings.h"
#include "radio/TestFrequencies.h"

#include <QTest>

namespace {

using Fields = QList<int>;

// This order must match the pointer array in funOf, or rows would set one field and read another.
Fields fieldsOf(const FunctionSettings &f) {
    return {
        f.BatterySave, f.ClewVoice,           f.SquelchLevel,    f.SideKey,           f.TxTimeOut,
        f.VoxFunction, f.VoxInhibitOnReceive, f.VoxGainLevel,    f.VoiceAnnunciation, f.Scan,
        f.Voice,       f.HighVolInhibitTx,    f.LowVolInhibitTx, f.InceptAlarm,       f.FmFunction};
}

// Only as many fields as the list holds are set, and the rest keep their defaults; every row gives
// all 15.
FunctionSettings funOf(const Fields &v) {
    FunctionSettings f;
    qint32 *fields[] = {&f.BatterySave,
                        &f.ClewVoice,
                        &f.SquelchLevel,
                        &f.SideKey,
                        &f.TxTimeOut,
                        &f.VoxFunction,
                        &f.VoxInhibitOnReceive,
                        &f.VoxGainLevel,
                        &f.VoiceAnnunciation,
                        &f.Scan,
                        &f.Voice,
                        &f.HighVolInhibitTx,
                        &f.LowVolInhibitTx,
                        &f.InceptAlarm,
                        &f.FmFunction};
    for (int i = 0; i < v.size(); ++i)
        *fields[i] = v[i];
    return f;
}

} // namespace

class tst_RadioRecords : public QObject {
    Q_OBJECT
private slots:
    void recordsStartFromTheirDefaults();
    void checkRangesForcesEveryField_data();
    void checkRangesForcesEveryField();
};

void tst_RadioRecords::recordsStartFromTheirDefaults() {
    QCOMPARE(fieldsOf(FunctionSettings()), Fields({1, 1, 5, 1, 6, 0, 0, 4, 1, 0, 1, 1, 1, 0, 1}));
    const EmbeddedMessage msg;
    QVERIFY(msg.LineA.isEmpty() && msg.LineB.isEmpty());
    const TestFrequencies test;
    // Test frequencies are numbered from 1 to kCount. Rows 1-6 come preset and the rest start
    // empty.
    QCOMPARE(test.RxFreq[1], QStringLiteral("460.05000"));
    QCOMPARE(test.TxFreq[3], QStringLiteral("479.90000"));
    QCOMPARE(test.RxFreq[6], QStringLiteral("460.40000"));
    for (int n = 7; n <= TestFrequencies::kCount; ++n)
        QVERIFY(test.RxFreq[n].isEmpty() && test.TxFreq[n].isEmpty());
}

void tst_RadioRecords::checkRangesForcesEveryField_data() {
    QTest::addColumn<Fields>("before");
    QTest::addColumn<Fields>("after");
    // Fifteen fields are on/off switches that keep only bit 0 (255 gives 1). Squelch, timeout and
    // vox gain fall back to 5, 6 and 4 when out of range, while side key and voice annunciation
    // fall back to 0.
    QTest::newRow("erased block") << Fields(15, 255)
                                  << Fields({1, 1, 5, 0, 6, 1, 1, 4, 0, 1, 1, 1, 1, 1, 1});
    QTest::newRow("defaults stay") << fieldsOf(FunctionSettings()) << fieldsOf(FunctionSettings());
    // The highest kept values are squelch 9, side key 5, timeout 10, vox gain 4 and annunciation
    // 3.
    QTest::newRow("upper edges stay") << Fields({1, 1, 9, 5, 10, 1, 1, 4, 3, 1, 1, 1, 1, 1, 1})
                                      << Fields({1, 1, 9, 5, 10, 1, 1, 4, 3, 1, 1, 1, 1, 1, 1});
    // One past each edge: 2 keeps bit 0 and becomes 0, and each ranged field takes its fallback.
    QTest::newRow("one past the edges") << Fields({2, 2, 10, 6, 11, 2, 2, 5, 4, 2, 2, 2, 2, 2, 2})
                                        << Fields({0, 0, 5, 0, 6, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0});
    // -1 has every bit set, so the switches become 1.
    QTest::newRow("negative") << Fields(15, -1)
                              << Fields({1, 1, 5, 0, 6, 1, 1, 4, 0, 1, 1, 1, 1, 1, 1});
    // 0 lies inside every range, and 3 keeps only its bit 0.
    QTest::newRow("on/off keeps bit 0") << Fields({3, 3, 0, 0, 0, 3, 3, 0, 0, 3, 3, 3, 3, 3, 3})
                                        << Fields({1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1});
}

void tst_RadioRecords::checkRangesForcesEveryField() {
    QFETCH(Fields, before);
    FunctionSettings fun = funOf(before);
    CheckRadioData(fun);
    QTEST(fieldsOf(fun), "after");
}

QTEST_GUILESS_MAIN(tst_RadioRecords)
#include "tst_RadioRecords.moc"
