/*
 * Splits delimited text into records of fields and joins fields back into one line.
 * SplitDelimitedText walks the text one character at a time, tracking three things: whether it is
 * inside a quoted field, whether the current field has begun, and a line counter that gives each
 * record the line it starts on. JoinDelimitedFields quotes only the fields that need it, so its
 * output splits back into the same fields.
 */
#include "radio/DelimitedText.h"

namespace {

constexpr QChar kQuote = u'"';

// Plain fields pass unchanged; any other is wrapped in quotes with each inner quote doubled, so
// a"b becomes "a""b".
QString quotedField(const QString &text, QChar separator) {
    if (!text.contains(separator) && !text.contains(kQuote) && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + quoted + kQuote;
}

} // namespace

DelimitedRecords SplitDelimitedText(QStringView text, QChar separator, int firstLine) {
    DelimitedRecords out;
    QStringList fields;
    QString field;
    bool quoted = false;
    // True until the field gets a character or an opening quote; only then does a quote open a
    // quoted field, so a quote met later stays text.
    bool fieldStart = true;
    int line = firstLine;
    int start = line;
    int quoteLine = 0;
    const auto endField = [&] {
        fields << field;
        field.clear();
        fieldStart = true;
    };
    const auto endRecord = [&] {
        endField();
        out.Records.append({start, fields});
        fields.clear();
        start = ++line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (quoted) {
            if (c == kQuote && next == kQuote) {
                field += c;
                ++i;
            } else if (c == kQuote) {
                quoted = false;
            } else {
                // A line end inside quotes is part of the field, but still a line of the file.
                if (c == u'\n' || (c == u'\r' && next != u'\n'))
                    ++line;
                field += c;
            }
        } else if (c == kQuote && fieldStart) {
            quoted = true;
            quoteLine = line;
            fieldStart = false;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF counts as one line end: the LF is skipped so it does not end a second, empty
            // record.
            if (c == u'\r' && next == u'\n')
                ++i;
            endRecord();
        } else {
            field += c;
            fieldStart = false;
        }
    }
    if (quoted)
        out.UnclosedQuoteLine = quoteLine;
    // A final line end has already ended its record, leaving nothing pending, so "a,b\n" gives one
    // record and empty text gives none. An unclosed quote leaves fieldStart false, so its field is
    // still ended here.
    if (!fieldStart || !field.isEmpty() || !fields.isEmpty())
        endRecord();
    return out;
}

QString JoinDelimitedFields(const QStringList &fields, QChar separator) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString &field : fields)
        out << quotedField(field, separator);
    return out.join(separator);
}
