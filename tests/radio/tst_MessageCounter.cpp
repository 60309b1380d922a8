// Counters in the message lines: each radio of a fleet gets its own number, and a line the
// radio could not show is refused by the message dialog's own rules.

#include "lang/Language.h"
#include "radio/MessageCounter.h"

#include <QTest>

using MessageCounter::Problem;

Q_DECLARE_METATYPE(MessageCounter::Problem)

class tst_MessageCounter : public QObject {
    Q_OBJECT
private slots:
    void expand_data();
    void expand();
    void bothLinesNameTheFirstThatFails();
    void problemTextNamesRadioLineAndText();
    void editedLinesMayHoldCounterBraces();
};

void tst_MessageCounter::expand_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Problem>("problem");

    // {n} prints the number as it is, while {nn} and {nnn} pad it with zeros to 2 or 3 digits.
    QTest::newRow("plain counter") << "UNIT {n}" << 7 << "UNIT 7" << Problem::None;
    QTest::newRow("two digits") << "UNIT {nn}" << 7 << "UNIT 07" << Problem::None;
    QTest::newRow("three digits") << "UNIT {nnn}" << 7 << "UNIT 007" << Problem::None;
    // Padding only widens: 1234 in {nn} keeps all four digits.
    QTest::newRow("number wider than its counter stays whole")
        << "R{nn}" << 1234 << "R1234" << Problem::None;
    QTest::newRow("zero") << "{nnn}" << 0 << "000" << Problem::None;
    QTest::newRow("several counters")
        << "{n} OF {nnn} {nn}" << 12 << "12 OF 012 12" << Problem::None;
    QTest::newRow("counters side by side") << "{n}{n}" << 5 << "55" << Problem::None;
    QTest::newRow("no counter unchanged") << "ACME RADIO 1" << 7 << "ACME RADIO 1" << Problem::None;
    QTest::newRow("empty line") << "" << 7 << "" << Problem::None;
    // 29 letters + "009" makes 32 characters, which is accepted; 30 + 3 = 33 is TooLong. The text
    // is still expanded when a problem is found.
    QTest::newRow("exactly 32 after expansion")
        << QString(29, u'A') + "{nnn}" << 9 << QString(29, u'A') + "009" << Problem::None;
    QTest::newRow("33 after expansion")
        << QString(30, u'A') + "{nnn}" << 9 << QString(30, u'A') + "009" << Problem::TooLong;
    // The template is short, but 28 + 5 digits = 33 characters.
    QTest::newRow("a short template, a long number")
        << QString(28, u'A') + "{n}" << 12345 << QString(28, u'A') + "12345" << Problem::TooLong;
    // An unknown or unclosed brace form is left as typed and reported as CannotStore, because its
    // braces would reach the radio.
    QTest::newRow("four n is no counter")
        << "UNIT {nnnn}" << 7 << "UNIT {nnnn}" << Problem::CannotStore;
    QTest::newRow("capital N is no counter")
        << "UNIT {N}" << 7 << "UNIT {N}" << Problem::CannotStore;
    QTest::newRow("unclosed brace") << "UNIT {n" << 7 << "UNIT {n" << Problem::CannotStore;
    // The counter is still expanded, but '-' is a character the radio cannot show.
    QTest::newRow("punctuation the radio cannot show")
        << "UNIT-{n}" << 7 << "UNIT-7" << Problem::CannotStore;
    // A negative number brings a minus sign, which the radio cannot store.
    QTest::newRow("negative number") << "UNIT {n}" << -3 << "UNIT -3" << Problem::CannotStore;
    QTest::newRow("other alphabet") << QString::fromUtf8("Grüße {n}") << 1
                                    << QString::fromUtf8("Grüße 1") << Problem::CannotStore;
}

void tst_MessageCounter::expand() {
    QFETCH(QString, line);
    QFETCH(int, number);
    const MessageCounter::Expansion expansion = MessageCounter::Expand(line, number);
    QTEST(expansion.text, "text");
    QTEST(expansion.problem, "problem");
}

void tst_MessageCounter::bothLinesNameTheFirstThatFails() {
    EmbeddedMessage msg;
    msg.LineA = "ACME {nn}";
    msg.LineB = QString(31, u'B') + "{n}";
    const MessageExpansion fits = ExpandMessageCounters(msg, 3);
    QVERIFY(fits.ok());
    QCOMPARE(fits.msg.LineA, QString("ACME 03"));
    QCOMPARE(fits.msg.LineB, QString(31, u'B') + "3");
    // The line holds one character too many once the number has two digits.
    const MessageExpansion tooLong = ExpandMessageCounters(msg, 10);
    QVERIFY(!tooLong.ok());
    QCOMPARE(tooLong.failedLine, 2);
    QCOMPARE(tooLong.failed.problem, Problem::TooLong);
    msg.LineA = "ACME_{n}";
    const MessageExpansion both = ExpandMessageCounters(msg, 10);
    QCOMPARE(both.failedLine, 1);
    QCOMPARE(both.failed.character, QChar(u'_'));
}

// By the expected strings, %1 is the radio number, %2 the line, %3 the limit of 32 or the refused
// character, and %4 the expanded text.
void tst_MessageCounter::problemTextNamesRadioLineAndText() {
    TLanguage language;
    language.CounterTooLong = "radio %1 line %2 over %3: %4";
    language.CounterCannotStore = "radio %1 line %2 char %3: %4";
    EmbeddedMessage msg;
    msg.LineA = QString(31, u'A') + "{nn}";
    QCOMPARE(CounterProblemText(ExpandMessageCounters(msg, 42), 42, language),
             "radio 42 line 1 over 32: " + QString(31, u'A') + "42");
    msg.LineA.clear();
    msg.LineB = "100%{n}";
    QCOMPARE(CounterProblemText(ExpandMessageCounters(msg, 5), 5, language),
             QString("radio 5 line 2 char %: 100%5"));
    msg.LineB = "FINE {n}";
    // A message that expands without a problem gives empty text, which means nothing to report.
    QVERIFY(CounterProblemText(ExpandMessageCounters(msg, 5), 5, language).isEmpty());
}

void tst_MessageCounter::editedLinesMayHoldCounterBraces() {
    // Letters, digits, space and braces may be typed into a template, so counters can be edited
    // in. Punctuation and accented letters may not.
    for (const QChar c : QStringLiteral("aZ09 {}"))
        QVERIFY2(MessageCounter::IsTemplateCharacter(c), qPrintable(QString(c)));
    for (const QChar c : QStringLiteral("-_%[]()\u00e9"))
        QVERIFY2(!MessageCounter::IsTemplateCharacter(c), qPrintable(QString(c)));
}

QTEST_GUILESS_MAIN(tst_MessageCounter)
#include "tst_MessageCounter.moc"
