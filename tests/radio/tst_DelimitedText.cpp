/*
 * Tests SplitDelimitedText, which cuts text into records of fields at a chosen separator, honours
 * double quotes, counts lines from a given number and reports where a quote is left open. It also
 * tests JoinDelimitedFields, whose output must split back into the same fields.
 */
#include "radio/DelimitedText.h"

#include <QTest>

namespace {

// Each record as "line:field|field", records joined by " / ".
QString describe(const DelimitedRecords &split) {
    QStringList records;
    for (const DelimitedRecord &record : split.Records)
        records << QStringLiteral("%1:%2").arg(record.Line).arg(record.Fields.join(u'|'));
    return records.join(QStringLiteral(" / "));
}

} // namespace

class tst_DelimitedText : public QObject {
    Q_OBJECT
private slots:
    void splitsRecordsAndFields_data();
    void splitsRecordsAndFields();
    void joinedFieldsSplitBackAsTheyWere_data();
    void joinedFieldsSplitBackAsTheyWere();
};

void tst_DelimitedText::splitsRecordsAndFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("firstLine");
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("unclosedQuoteLine");

    // CRLF, LF and a lone CR each end one line.
    QTest::newRow("CRLF, LF and CR line ends") << "a,b\r\nc,d\ne\rf"
                                               << "," << 1 << "1:a|b / 2:c|d / 3:e / 4:f" << 0;
    QTest::newRow("final line end adds no record") << "a,b\r\n"
                                                   << "," << 1 << "1:a|b" << 0;
    QTest::newRow("blank line between is a record of one empty field")
        << "a\n\nb\n"
        << "," << 1 << "1:a / 2: / 3:b" << 0;
    QTest::newRow("empty fields kept") << ",a,,\n"
                                       << "," << 1 << "1:|a||" << 0;
    QTest::newRow("quoted separator and doubled quote") << "\"a,b\",\"say \"\"hi\"\"\"\n"
                                                        << "," << 1 << "1:a,b|say \"hi\"" << 0;
    QTest::newRow("quote inside a field is a character") << "a\"b,c\n"
                                                         << "," << 1 << "1:a\"b|c" << 0;
    QTest::newRow("text after the closing quote joins the field") << "\"a\"b,c"
                                                                  << "," << 1 << "1:ab|c" << 0;
    QTest::newRow("quoted line ends kept, and counted as lines")
        << "\"x\r\ny\rz\",1\n2\n"
        << "," << 1 << "1:x\r\ny\rz|1 / 4:2" << 0;
    QTest::newRow("lines counted from the first line given") << "a\nb"
                                                             << "," << 2 << "2:a / 3:b" << 0;
    QTest::newRow("a lone empty quoted field is a record") << "a\n\"\""
                                                           << "," << 1 << "1:a / 2:" << 0;
    QTest::newRow("unclosed quote: its line, the rest kept as the field")
        << "a\nb,\"c\nd,e\n"
        << "," << 1 << "1:a / 2:b|c\nd,e\n"
        << 2;
    // The trailing tab before CRLF leaves one empty last field.
    QTest::newRow("tab parts fields, commas stay") << "1,5\t\"x\ty\"\t\r\n"
                                                   << "\t" << 1 << "1:1,5|x\ty|" << 0;
    QTest::newRow("semicolon") << "a;\"b;c\";d"
                               << ";" << 1 << "1:a|b;c|d" << 0;
    // Empty text gives no records at all.
    QTest::newRow("nothing") << ""
                             << "," << 1 << "" << 0;
}

void tst_DelimitedText::splitsRecordsAndFields() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, firstLine);
    // Only the first character of the separator column is used.
    const DelimitedRecords split = SplitDelimitedText(text, separator.front(), firstLine);
    QTEST(describe(split), "records");
    QTEST(split.UnclosedQuoteLine, "unclosedQuoteLine");
}

void tst_DelimitedText::joinedFieldsSplitBackAsTheyWere_data() {
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("line");

    QTest::newRow("plain fields stay bare") << QStringList{"a", "", "1.5"} << ","
                                            << "a,,1.5";
    QTest::newRow("separator, quote and line ends quoted")
        << QStringList{"a,b", "say \"hi\"", "x\ny", "x\ry", "\"", "ok"} << ","
        << "\"a,b\",\"say \"\"hi\"\"\",\"x\ny\",\"x\ry\",\"\"\"\",ok";
    // A field that is only a space needs no quotes.
    QTest::newRow("a comma is no separator between tabs") << QStringList{"1,5", "x\ty", " "} << "\t"
                                                          << "1,5\t\"x\ty\"\t ";
}

void tst_DelimitedText::joinedFieldsSplitBackAsTheyWere() {
    QFETCH(QStringList, fields);
    QFETCH(QString, separator);
    const QString line = JoinDelimitedFields(fields, separator.front());
    QTEST(line, "line");
    // Splits with the default first line; a single record shows that the quoted line ends did not
    // start new records.
    const DelimitedRecords split = SplitDelimitedText(line, separator.front());
    QCOMPARE(split.Records.size(), 1);
    QCOMPARE(split.Records.constFirst().Fields, fields);
}

QTEST_APPLESS_MAIN(tst_DelimitedText)
#include "tst_DelimitedText.moc"
