#include "support/ScriptedPresenter.h"

#include "app/AppState.h"
#include "lang/Language.h"
#include "radio/ValueForms.h"

#include <QLocale>
#include <QTest>

class TestValueForms : public QObject {
    Q_OBJECT

    TLanguage language;

    TALL uhfWith450to470() const {
        TALL all;
        all.LimitLow = 300.0;
        all.LimitHigh = 650.0;
        all.BandLow = 450.0;
        all.BandHigh = 470.0;
        return all;
    }

private slots:
    void initTestCase() {
        language.Caution = QStringLiteral("Caution");
        language.OutRange = QStringLiteral("OutRange");
        language.ErrRange = QStringLiteral("ErrRange");
    }

    void snapRoundsDownToRaster_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole kHz to 5 kHz") << 460.0130 << "460.01000";
        QTest::newRow("odd to 6.25 kHz") << 460.0127 << "460.01250";
        QTest::newRow("7.5 kHz to 6.25") << 460.0075 << "460.00625";
        QTest::newRow("on 6.25 raster") << 460.00625 << "460.00625";
        QTest::newRow("10 Hz above") << 460.00001 << "460.00000";
        QTest::newRow("binary float 460.0125") << 460.0125 << "460.01250";
        QTest::newRow("binary float 136.0125") << 136.0125 << "136.01250";
        QTest::newRow("on 5 kHz raster") << 145.005 << "145.00500";
        QTest::newRow("zero") << 0.0 << "0.00000";
    }
    void snapRoundsDownToRaster() {
        QFETCH(double, typed);
        QFETCH(QString, expected);
        QCOMPARE(FormatFrequency(SnapFrequency(typed)), expected);
    }

    void checkFrequencyRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("above limit") << "700"
                                     << "470.00000"
                                     << "ErrRange";
        QTest::newRow("below limit") << "200"
                                     << "450.00000"
                                     << "ErrRange";
        QTest::newRow("outside band") << "480"
                                      << "480.00000"
                                      << "OutRange";
        QTest::newRow("below band") << "420.0130"
                                    << "420.01000"
                                    << "OutRange";
        QTest::newRow("not a number") << "4.6.0"
                                      << "470.00000"
                                      << "OutRange";
        QTest::newRow("empty") << ""
                               << "470.00000"
                               << "OutRange";
        QTest::newRow("in band") << "460"
                                 << "460.00000"
                                 << "";
        QTest::newRow("blanks and snap") << " 460.0127 "
                                         << "460.01250"
                                         << "";
        QTest::newRow("comma is no point") << "460,5"
                                           << "470.00000"
                                           << "OutRange";
        QTest::newRow("band edge") << "470"
                                   << "470.00000"
                                   << "";
    }
    void checkFrequencyRule() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        ScriptedPresenter boxes;
        QCOMPARE(CheckFrequency(typed, uhfWith450to470(), language), expected);
        const QList<ScriptedPresenter::Call> calls = boxes.calls();
        if (message.isEmpty()) {
            QVERIFY(calls.isEmpty());
        } else {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls[0].caption, QStringLiteral("Caution"));
            QCOMPARE(calls[0].text, message);
            QCOMPARE(calls[0].kind, 1);
        }
    }

    void toneRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ctcss kept") << "88.5"
                                    << "88.5";
        QTest::newRow("one decimal added") << "88"
                                           << "88.0";
        QTest::newRow("rounded") << "100.04"
                                 << "100.0";
        QTest::newRow("raised to 30") << "20"
                                      << "30.0";
        QTest::newRow("lowered to 290") << "300"
                                        << "290.0";
        QTest::newRow("not a number") << "8.8.8"
                                      << "290.0";
        QTest::newRow("dcs kept") << "D023N"
                                  << "D023N";
        QTest::newRow("polarity upper-cased") << "D023i"
                                              << "D023I";
        QTest::newRow("lower-case d") << "d023N"
                                      << "D023N";
        QTest::newRow("all lower case") << "d754i"
                                        << "D754I";
        QTest::newRow("non-octal digit") << "D089N"
                                         << "D777N";
        QTest::newRow("too short") << "D23N"
                                   << "D777N";
        QTest::newRow("too long") << "D0231N"
                                  << "D777N";
        QTest::newRow("wrong polarity") << "D023X"
                                        << "D777N";
        QTest::newRow("none text") << "None"
                                   << "D777N";
        QTest::newRow("empty") << ""
                               << "";
    }
    void toneRule() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(NormalizeTone(typed), expected);
    }

    void toneListOrder() {
        const QStringList tones = ToneList(QStringLiteral("Keiner"));
        QCOMPARE(tones.size(), 205);
        QCOMPARE(tones.at(0), QStringLiteral("Keiner"));
        QCOMPARE(tones.at(1), QStringLiteral("67.0"));
        QCOMPARE(tones.at(39), QStringLiteral("250.3"));
        QCOMPARE(tones.at(40), QStringLiteral("D023N"));
        QCOMPARE(tones.at(122), QStringLiteral("D754N"));
        QCOMPARE(tones.at(123), QStringLiteral("D023I"));
        QCOMPARE(tones.at(204), QStringLiteral("D754I"));
        const int at145 = static_cast<int>(tones.indexOf(QStringLiteral("D145I")));
        QCOMPARE(tones.at(at145 - 1), QStringLiteral("D244I"));
        QCOMPARE(tones.at(at145 + 1), QStringLiteral("D251I"));
        QVERIFY(!tones.contains(QStringLiteral("D245I")));
        QVERIFY(!tones.contains(QStringLiteral("D351I")));
        QVERIFY(tones.contains(QStringLiteral("D351N")));
        // Every listed tone passes the entry rule unchanged.
        for (int i = 1; i < tones.size(); ++i)
            QCOMPARE(NormalizeTone(tones.at(i)), tones.at(i));
    }

    void textsIgnoreSystemLocale() {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString frequency = FormatFrequency(460.0125);
        const QString tone = NormalizeTone(QStringLiteral("88.5"));
        const double snapped = SnapFrequency(460.0127);
        QLocale::setDefault(previous);
        QCOMPARE(frequency, QStringLiteral("460.01250"));
        QCOMPARE(tone, QStringLiteral("88.5"));
        QCOMPARE(FormatFrequency(snapped), QStringLiteral("460.01250"));
    }
};

QTEST_GUILESS_MAIN(TestValueForms)
#include "tst_ValueForms.moc"
