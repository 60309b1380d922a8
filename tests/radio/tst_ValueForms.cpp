/*
 * Tests the frequency and tone rules of ValueForms. It covers snapping a frequency down to its
 * raster and formatting it, and how CheckFrequency treats typed text against a model limited to
 * 300-650 MHz with a 450-470 MHz band. It also covers the tone entry rule and list, and that texts
 * ignore the default locale. A ScriptedPresenter made before each check collects the boxes and
 * notes raised meanwhile, which the test reads back through keys(), calls() and notes().
 * initTestCase sets the language texts once, as short fixed strings, so that messages can be
 * matched.
 */
#include "support/ScriptedPresenter.h"

#include "app/AppState.h"
#include "lang/Language.h"
#include "radio/ValueForms.h"

#include <QLocale>
#include <QTest>

class TestValueForms : public QObject {
    Q_OBJECT

    TLanguage language;

    // The limits are what the model can tune, and the band is the part in use. A check is refused
    // outside the limits and only warned about outside the band.
    AppState uhfWith450to470() const {
        AppState all;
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
        // Only the tone texts are taken from the texts LoadMessages gives for an empty folder and
        // a language with no file.
        const TLanguage builtIn = [] {
            TLanguage texts;
            LoadMessages(texts, QString(), QStringLiteral("NoSuchLanguage"));
            return texts;
        }();
        language.FrequencyLimits = QStringLiteral("from %1 to %2 MHz");
        language.FrequencyBand = QStringLiteral("band %1 to %2 MHz");
        language.RasterNote = QStringLiteral("%1 stored as %2: %3 kHz raster");
        language.ToneError = builtIn.ToneError;
        language.ToneUnlisted = builtIn.ToneUnlisted;
    }

    void snapRoundsDownToRaster_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("expected");
        // The rows expect a whole-kHz value to snap down on the 5 kHz raster and any other value
        // on 6.25 kHz. 460.0130 is 13 kHz, giving 10 kHz; 460.0127 is 12.7 kHz, giving 12.5.
        QTest::newRow("whole kHz to 5 kHz") << 460.0130 << "460.01000";
        QTest::newRow("odd to 6.25 kHz") << 460.0127 << "460.01250";
        QTest::newRow("7.5 kHz to 6.25") << 460.0075 << "460.00625";
        QTest::newRow("on 6.25 raster") << 460.00625 << "460.00625";
        QTest::newRow("10 Hz above") << 460.00001 << "460.00000";
        // These values are not exact in binary floating point, yet they must still land on their
        // own raster step rather than the step below.
        QTest::newRow("binary float 460.0125") << 460.0125 << "460.01250";
        QTest::newRow("binary float 136.0125") << 136.0125 << "136.01250";
        QTest::newRow("on 5 kHz raster") << 145.005 << "145.00500";
        // Zero still prints with five decimals.
        QTest::newRow("zero") << 0.0 << "0.00000";
    }
    void snapRoundsDownToRaster() {
        QFETCH(double, typed);
        QFETCH(QString, expected);
        QCOMPARE(FormatFrequency(SnapFrequency(typed)), expected);
    }

    // What a typed frequency becomes, which box it draws and what the status bar says. A
    // refused text stores nothing: the field keeps what it held.
    void checkFrequencyRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("note");
        // Outside the limits a value is refused with ErrRange and nothing is stored. Text that
        // does not parse, or is empty, is also refused, but with OutRange.
        QTest::newRow("above limit") << "700"
                                     << ""
                                     << "ErrRange"
                                     << "";
        QTest::newRow("below limit") << "200"
                                     << ""
                                     << "ErrRange"
                                     << "";
        QTest::newRow("a slip of the finger") << "23"
                                              << ""
                                              << "ErrRange"
                                              << "";
        // Inside the limits but outside the band, the value is stored with an OutRange warning.
        QTest::newRow("outside band") << "480"
                                      << "480.00000"
                                      << "OutRange"
                                      << "";
        // 420.0130 is whole kHz, so it drops to 420.010 on the 5 kHz raster: a warning box and a
        // raster note at once.
        QTest::newRow("below band, moved by the raster") << "420.0130"
                                                         << "420.01000"
                                                         << "OutRange"
                                                         << "420.0130 stored as 420.01000: 5 kHz";
        QTest::newRow("not a number") << "4.6.0"
                                      << ""
                                      << "OutRange"
                                      << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "OutRange"
                               << "";
        // Only a point is a decimal separator.
        QTest::newRow("comma is no point") << "460,5"
                                           << ""
                                           << "OutRange"
                                           << "";
        QTest::newRow("in band") << "460"
                                 << "460.00000"
                                 << ""
                                 << "";
        QTest::newRow("blanks and snap") << " 460.0127 "
                                         << "460.01250"
                                         << ""
                                         << "460.0127 stored as 460.01250: 6.25 kHz";
        // 624.9 kHz / 6.25 = 99.98, which floors to step 99 = 618.75 kHz, although step 100 is
        // nearer.
        QTest::newRow("nearer raster step is not taken")
            << "460.6249"
            << "460.61875"
            << ""
            << "460.6249 stored as 460.61875: 6.25 kHz";
        // Snapped on the 6.25 kHz raster onto a whole-kHz value: the raster used is named.
        QTest::newRow("6.25 kHz raster onto a whole kHz")
            << "460.0255"
            << "460.02500"
            << ""
            << "460.0255 stored as 460.02500: 6.25 kHz";
        // Trailing zeros that leave the value on its raster give no note.
        QTest::newRow("on the raster, more digits") << "460.012500"
                                                    << "460.01250"
                                                    << ""
                                                    << "";
        QTest::newRow("band edge") << "470"
                                   << "470.00000"
                                   << ""
                                   << "";
        // Both edges are inclusive: 470 is in the band, while 650 is within the limits but outside
        // the band.
        QTest::newRow("limit edge") << "650"
                                    << "650.00000"
                                    << "OutRange"
                                    << "";
    }
    void checkFrequencyRule() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        QFETCH(QString, note);
        ScriptedPresenter boxes;
        const std::optional<QString> result = CheckFrequency(typed, uhfWith450to470(), language);
        // A refusal gives nullopt, which value_or turns into the empty stored text of the row.
        QCOMPARE(result.value_or(QString()), stored);
        // Exactly one box when a message is expected, none otherwise.
        QCOMPARE(boxes.keys(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            const ScriptedPresenter::Call call = boxes.calls().constFirst();
            QCOMPARE(call.caption, QStringLiteral("Caution"));
            QCOMPARE(call.kind, 1);
            // A refusal names the model's limits, a warning the band.
            QVERIFY2(call.text.contains(stored.isEmpty() ? QStringLiteral("300 to 650")
                                                         : QStringLiteral("450 to 470")),
                     qPrintable(call.text));
        }
        // The note is matched by contains, so "5 kHz" matches "5 kHz raster".
        QCOMPARE(boxes.notes().size(), note.isEmpty() ? 0 : 1);
        if (!note.isEmpty())
            QVERIFY2(boxes.notes().constFirst().contains(note),
                     qPrintable(boxes.notes().constFirst()));
    }

    // One rule for every place a tone comes from: typed, pasted, CSV and JSON.
    void toneRule_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // "-": refused
        QTest::addColumn<bool>("listed");
        // A CTCSS tone must lie between 30 and 290 Hz with at most one decimal, and is stored with
        // exactly one. listed tells whether the tone is on the standard list.
        QTest::newRow("ctcss kept") << "88.5"
                                    << "88.5" << true;
        QTest::newRow("one decimal added, not on the list") << "88"
                                                            << "88.0" << false;
        QTest::newRow("off the list, one decimal") << "88.6"
                                                   << "88.6" << false;
        QTest::newRow("trailing zero") << "100.00"
                                       << "100.0" << true;
        // A tone finer than 0.1 Hz is refused, not rounded.
        QTest::newRow("finer than 0.1 Hz") << "100.04"
                                           << "-" << false;
        QTest::newRow("below 30 Hz") << "20"
                                     << "-" << false;
        QTest::newRow("a single digit") << "5"
                                        << "-" << false;
        QTest::newRow("above 290 Hz") << "300"
                                      << "-" << false;
        QTest::newRow("lowest") << "30"
                                << "30.0" << false;
        QTest::newRow("highest") << "290.0"
                                 << "290.0" << false;
        QTest::newRow("not a number") << "8.8.8"
                                      << "-" << false;
        // 8.85e1 equals 88.5 but is refused for its form.
        QTest::newRow("exponent") << "8.85e1"
                                  << "-" << false;
        // A DCS code is D, three octal digits and N or I. Case and surrounding blanks are
        // forgiven, and the letters are stored in upper case.
        QTest::newRow("dcs kept") << "D023N"
                                  << "D023N" << true;
        QTest::newRow("polarity upper-cased") << "D023i"
                                              << "D023I" << true;
        QTest::newRow("lower-case d") << "d023N"
                                      << "D023N" << true;
        QTest::newRow("all lower case") << "d754i"
                                        << "D754I" << true;
        QTest::newRow("blanks around") << " D023N "
                                       << "D023N" << true;
        QTest::newRow("non-octal digit") << "D089N"
                                         << "-" << false;
        // An octal code not on the list is refused, while a CTCSS tone off the list is kept with a
        // note.
        QTest::newRow("octal, not on the list") << "D777N"
                                                << "-" << false;
        QTest::newRow("no D351I on the list") << "D351I"
                                              << "-" << false;
        QTest::newRow("D145I on the list") << "D145I"
                                           << "D145I" << true;
        QTest::newRow("too short") << "D23N"
                                   << "-" << false;
        QTest::newRow("too long") << "D0231N"
                                  << "-" << false;
        QTest::newRow("wrong polarity") << "D023X"
                                        << "-" << false;
        // The none text is not a tone: typed, alone or with a tone after it, it is refused.
        QTest::newRow("none text") << "None"
                                   << "-" << false;
        QTest::newRow("typed after the none text") << "None88.5"
                                                   << "-" << false;
        // Empty text means no tone. It is accepted and counts as listed, so it gives no note.
        QTest::newRow("empty") << ""
                               << "" << true;
    }
    void toneRule() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, listed);
        const ToneEntry entry = ApplyToneRule(typed);
        // "-" in the stored column marks a refusal.
        QCOMPARE(entry.refused(), stored == QLatin1String("-"));
        if (!entry.refused()) {
            QCOMPARE(entry.text, stored);
            QCOMPARE(entry.verdict == ToneVerdict::Listed, listed);
        }
        // The entry with its messages: a box for a refusal, a note for a tone off the list.
        ScriptedPresenter boxes;
        // CheckTone must agree with ApplyToneRule. A refusal raises one ToneError box, and only an
        // unlisted tone raises a note.
        const std::optional<QString> checked = CheckTone(typed, language);
        QCOMPARE(checked.has_value(), !entry.refused());
        QCOMPARE(boxes.keys(),
                 entry.refused() ? QStringList{QStringLiteral("ToneError")} : QStringList());
        QCOMPARE(boxes.notes().size(), entry.verdict == ToneVerdict::Unlisted ? 1 : 0);
    }

    void toneListOrder() {
        const QStringList tones = ToneList(QStringLiteral("Keiner"));
        QCOMPARE(tones.size(), 205);
        // The first entry is whatever text the caller gives for no tone.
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
        for (int i = 1; i < tones.size(); ++i) {
            const ToneEntry entry = ApplyToneRule(tones.at(i));
            QCOMPARE(entry.text, tones.at(i));
            QCOMPARE(entry.verdict, ToneVerdict::Listed);
        }
    }

    void textsIgnoreSystemLocale() {
        const QLocale previous;
        // German formats decimals with a comma, but frequency and tone texts must keep the point.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString frequency = FormatFrequency(460.0125);
        const QString tone = ApplyToneRule(QStringLiteral("88.5")).text;
        const double snapped = SnapFrequency(460.0127);
        // The previous default is restored before any QCOMPARE, so that a failing compare, which
        // returns at once, cannot leave German as the default for later tests.
        QLocale::setDefault(previous);
        QCOMPARE(frequency, QStringLiteral("460.01250"));
        QCOMPARE(tone, QStringLiteral("88.5"));
        QCOMPARE(FormatFrequency(snapped), QStringLiteral("460.01250"));
    }
};

QTEST_GUILESS_MAIN(TestValueForms)
#include "tst_ValueForms.moc"
