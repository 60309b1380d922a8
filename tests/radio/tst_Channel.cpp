/*
 * Checks the text forms of Frequency and Tone and a channel's option indexes. A frequency is a
 * whole count of 10 Hz units, read from text exactly and printed with five decimals, and each
 * printed form is read back to the same count. Tone texts are CTCSS hertz with one decimal or a D,
 * three code digits and N or I. Option indexes map the five list columns onto a channel's fields,
 * and setOptionIndexes refuses any index outside its list.
 */
#include "radio/Channel.h"

#include <QTest>

class tst_Channel : public QObject {
    Q_OBJECT
private slots:
    void frequencyTextsAreExact_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("shown");
        // One unit is 10 Hz: 462.5625 MHz is 46256250 units, shown with five decimals as
        // 462.56250.
        QTest::newRow("6.25 kHz raster") << "462.5625" << qint64(46256250) << "462.56250";
        QTest::newRow("10 Hz step") << "460.00001" << qint64(46000001) << "460.00001";
        // 446.00625 must give 44600625 exactly, with no rounding to a neighbouring unit.
        QTest::newRow("float-hostile") << "446.00625" << qint64(44600625) << "446.00625";
        QTest::newRow("blanks around") << " 145.5 " << qint64(14550000) << "145.50000";
        QTest::newRow("zero") << "0" << qint64(0) << "0.00000";
        // 999.99999 MHz, the largest value with three whole digits, is 99999999 units.
        QTest::newRow("highest the radio holds") << "999.99999" << qint64(99999999) << "999.99999";
    }
    void frequencyTextsAreExact() {
        QFETCH(QString, text);
        QFETCH(qint64, units);
        QFETCH(QString, shown);
        QCOMPARE(FrequencyFromText(text), std::optional<Frequency>(units));
        QCOMPARE(FrequencyText(units), shown);
        // Reading the printed text back must give the same units.
        QCOMPARE(FrequencyFromText(FrequencyText(units)), std::optional<Frequency>(units));
    }

    void frequencyTextsThatAreNone() {
        // Empty text, letters, doubled dots, a negative value, nan, inf and an overflowing
        // exponent all read as no frequency.
        for (const char *text : {"", "abc", "4.6.0", "-1", "nan", "inf", "1e300"})
            QVERIFY2(!FrequencyFromText(QString::fromLatin1(text)), text);
    }

    void toneTextsRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("kind");
        QTest::newRow("none") << ""
                              << "" << int(Tone::Kind::None);
        QTest::newRow("ctcss") << "88.5"
                               << "88.5" << int(Tone::Kind::Ctcss);
        // Whole hertz gain one decimal and a trailing zero decimal is dropped, so 100 prints as
        // 100.0 and 88.50 as 88.5.
        QTest::newRow("ctcss whole Hz") << "100"
                                        << "100.0" << int(Tone::Kind::Ctcss);
        QTest::newRow("ctcss two decimals") << "88.50"
                                            << "88.5" << int(Tone::Kind::Ctcss);
        QTest::newRow("ctcss below one Hz") << "0.0"
                                            << "0.0" << int(Tone::Kind::Ctcss);
        QTest::newRow("dcs normal") << "D023N"
                                    << "D023N" << int(Tone::Kind::Dcs);
        QTest::newRow("dcs inverted, lower case") << "d754i"
                                                  << "D754I" << int(Tone::Kind::Dcs);
        // Letter digits in a code are still read and printed back as written.
        QTest::newRow("dcs code with letters") << "DFFFN"
                                               << "DFFFN" << int(Tone::Kind::Dcs);
    }
    void toneTextsRoundTrip() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, kind);
        const std::optional<Tone> tone = Tone::FromText(text);
        QVERIFY(tone);
        QCOMPARE(int(tone->kind()), kind);
        QCOMPARE(tone->Text(), shown);
        // The printed form must read back to an equal tone.
        QCOMPARE(Tone::FromText(tone->Text()), tone);
    }

    void toneValues() {
        QCOMPARE(Tone::FromText("67.0")->tenthsOfHz(), 670);
        // The code keeps its three digits as hex digits, so D754I gives 0x754.
        QCOMPARE(Tone::FromText("D754I")->dcsCode(), 0x754);
        QVERIFY(Tone::FromText("D754I")->inverted());
        QVERIFY(!Tone::FromText("D754N")->inverted());
        QVERIFY(Tone::FromText("D023N") != Tone::FromText("D023I"));
        QVERIFY(Tone() != Tone::Ctcss(0)); // no tone is not a tone of 0 Hz
    }

    void optionIndexesFollowTheColumnLists() {
        Channel channel;
        // A new channel: High, Wide, and No in the three Yes/No columns.
        QVERIFY((channel.optionIndexes() == Channel::OptionIndexes{1, 0, 1, 1, 1}));
        // The order is power, bandwidth, Scan Add, Beat Shift, Busy Lockout; in the Yes/No columns
        // 0 is Yes, as scanAdd and busyLockout set by 0 and beatShift cleared by 1 show.
        QVERIFY(channel.setOptionIndexes({0, 1, 0, 1, 0}));
        QCOMPARE(channel.power, Power::Low);
        QCOMPARE(channel.bandwidth, Bandwidth::Narrow);
        QVERIFY(channel.scanAdd && !channel.beatShift && channel.busyLockout);
        QVERIFY((channel.optionIndexes() == Channel::OptionIndexes{0, 1, 0, 1, 0}));
        // An index beyond a list changes nothing.
        const Channel before = channel;
        // Index 2 is beyond the bandwidth list and -1 beyond any list: setOptionIndexes returns
        // false and leaves every field as it was.
        QVERIFY(!channel.setOptionIndexes({0, 2, 0, 0, 0}));
        QVERIFY(!channel.setOptionIndexes({-1, 0, 0, 0, 0}));
        QVERIFY(channel == before);
    }
};

QTEST_GUILESS_MAIN(tst_Channel)
#include "tst_Channel.moc"
