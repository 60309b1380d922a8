/*
 * Exports the channel table to a comma-separated file with a fixed header, and reads such files
 * back into channels with a report per line of what was skipped or changed. Export walks channel
 * numbers 1 to ChannelCount and derives the Duplex/Offset and tone columns from each channel's
 * frequencies and tones. Import decodes the bytes, picks the separator, maps header names to
 * columns and rates the file's power values. It then hands each record to a RowReader, which
 * checks location, frequencies, tones and options in that order and stops at the first failure.
 * ReadChannelCsv only builds a CsvImport; ApplyChannelCsv writes its channels to the table, and
 * CsvImportSummary turns it into a report.
 */
#include "radio/ChannelCsv.h"

#include "app/AppState.h"
#include "app/Numbers.h"
#include "radio/DelimitedText.h"
#include "radio/FileValues.h"
#include "radio/ValueForms.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Enumerators double as indexes into kHeader and into an export row. Frequency, Tone and Power
// share names with types of Channel.h, which is why the code writes Column::Frequency for the
// column and ::Frequency or ::Tone for the type.
enum Column {
    Location,
    Name,
    Frequency,
    Duplex,
    Offset,
    Tone,
    RToneFreq,
    CToneFreq,
    DtcsCode,
    DtcsPolarity,
    RxDtcsCode,
    CrossMode,
    Mode,
    TStep,
    Skip,
    Power,
    Comment,
    BeatShift,
    BusyLockout,
    ColumnCount
};

// The header that export writes and import looks for; import matches each name without regard to
// case, in any column order.
const char *const kHeader[ColumnCount] = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",      "Tone", "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode",   "Mode", "TStep",
    "Skip",      "Power",    "Comment",      "BeatShift",  "BusyLockout",
};

// Option indexes in the channel table's column order.
enum OptionSlot { SlotPower, SlotBandwidth, SlotScanAdd, SlotBeatShift, SlotBusyLockout };
// These match the item order of the option lists as Channel::optionIndexes uses them: Low 0 and
// High 1, Wide 0 and Narrow 1, Yes 0 and No 1.
constexpr int kLow = 0, kHigh = 1;
constexpr int kWide = 0, kNarrow = 1;
constexpr int kYes = 0, kNo = 1;

constexpr double kUnitsPerMHz = 100000.0; // the table's 10 Hz resolution
// Shifts larger than this are beyond what radios offer as a repeater offset.
constexpr qint64 kLargestOffset = 70 * 100000;

// What an export writes in tone columns that its Tone column does not select.
const QString kPlaceholderTone = QStringLiteral("88.5");
const QString kPlaceholderCode = QStringLiteral("023");
const QString kPlaceholderCross = QStringLiteral("Tone->Tone");
const QString kCrossArrow = QStringLiteral("->");
const QString kToneName = QStringLiteral("Tone");
const QString kDtcsName = QStringLiteral("DTCS");

// MHz to 10 Hz units rounded to the nearest, so a double such as 146.52 lands on 14652000 and not
// one unit below.
qint64 units(double mhz) {
    return std::llround(mhz * kUnitsPerMHz);
}

// Units back to MHz text for the file; 14652000 is 146.52 MHz.
QString csvFrequency(qint64 count) {
    return formatFixed(static_cast<double>(count) / kUnitsPerMHz, 6);
}

// Case-insensitive match, used for every keyword read from a file, so "tsql" and "TSQL" name the
// same mode.
bool same(const QString &a, const char *b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// ---- Export -------------------------------------------------------------------------------

// One side of a channel's squelch as the CSV names it: "", "Tone" or "DTCS".
struct TonePart {
    QString kind;
    QString value;        // CTCSS "88.5" or the three digits of a DCS code
    QChar polarity = 'N'; // N normal, R reversed (our I)
};

// Splits a tone's list form: "D023I" gives DTCS, "023" and R; any other non-empty text is taken as
// a CTCSS value as it stands.
TonePart tonePart(const QString &tone) {
    if (tone.isEmpty())
        return {};
    if (tone.size() == 5 && tone.front() == QLatin1Char('D'))
        return {kDtcsName, tone.mid(1, 3),
                tone.back() == QLatin1Char('I') ? QLatin1Char('R') : QLatin1Char('N')};
    return {kToneName, tone};
}

void exportTones(const Channel &channel, QStringList &f) {
    const TonePart tx = tonePart(channel.encode.Text());
    const TonePart rx = tonePart(channel.decode.Text());
    // Unused tone columns still get values of the usual form, so readers that expect a number or a
    // code in every column find one; the Tone column says which ones count.
    f[RToneFreq] = f[CToneFreq] = kPlaceholderTone;
    f[DtcsCode] = f[RxDtcsCode] = kPlaceholderCode;
    f[CrossMode] = kPlaceholderCross;
    QChar txPolarity = 'N', rxPolarity = 'N';
    if (tx.kind.isEmpty() && rx.kind.isEmpty()) {
        f[Tone] = QString();
    } else if (tx.kind == kToneName && rx.kind.isEmpty()) {
        f[Tone] = kToneName;
        f[RToneFreq] = tx.value;
    } else if (tx.kind == kToneName && rx.kind == kToneName && tx.value == rx.value) {
        f[Tone] = QStringLiteral("TSQL");
        f[CToneFreq] = f[RToneFreq] = tx.value; // readers differ in which one they look at
    } else if (tx.kind == kDtcsName && rx.kind == kDtcsName && tx.value == rx.value) {
        f[Tone] = kDtcsName;
        f[DtcsCode] = tx.value;
        txPolarity = tx.polarity;
        rxPolarity = rx.polarity;
    } else {
        f[Tone] = QStringLiteral("Cross");
        f[CrossMode] = tx.kind + kCrossArrow + rx.kind;
        if (tx.kind == kToneName)
            f[RToneFreq] = tx.value;
        if (tx.kind == kDtcsName) {
            f[DtcsCode] = tx.value;
            txPolarity = tx.polarity;
        }
        if (rx.kind == kToneName)
            f[CToneFreq] = rx.value;
        if (rx.kind == kDtcsName) {
            f[RxDtcsCode] = rx.value;
            rxPolarity = rx.polarity;
        }
    }
    // TX letter first, then RX: "NR" is a normal encode and a reversed decode, the order
    // readPolarity reads back.
    f[DtcsPolarity] = QString(txPolarity) + rxPolarity;
}

void exportDuplex(const Channel &channel, const AppState &all, QStringList &f) {
    // Offset defaults to zero and Duplex stays empty, the simplex form, which is what a channel
    // with equal RX and TX keeps.
    f[Offset] = csvFrequency(0);
    if (!channel.tx) {
        f[Duplex] = QStringLiteral("off");
        return;
    }
    const qint64 rx = channel.rx;
    const qint64 tx = *channel.tx;
    const auto inBand = [&](qint64 count) {
        return count >= units(all.BandLow) && count <= units(all.BandHigh);
    };
    if (tx == rx)
        return;
    // A shift above 70 MHz, or one where RX and TX fall on different sides of the band limits, is
    // written as split with the TX frequency itself in Offset. Otherwise RX 146.94 and TX 146.34
    // MHz give "-" and an offset of 0.6 MHz.
    if (std::abs(tx - rx) > kLargestOffset || inBand(rx) != inBand(tx)) {
        f[Duplex] = QStringLiteral("split");
        f[Offset] = csvFrequency(tx);
        return;
    }
    f[Duplex] = tx > rx ? QStringLiteral("+") : QStringLiteral("-");
    f[Offset] = csvFrequency(std::abs(tx - rx));
}

QString csvLine(const QStringList &fields) {
    // Each record ends in CRLF.
    return JoinDelimitedFields(fields, QLatin1Char(',')) + QStringLiteral("\r\n");
}

// ---- Import: records ----------------------------------------------------------------------

// The text of the file: UTF-8, or UTF-16/UTF-32 where a byte-order mark says so. A file with
// NUL bytes and no mark is no text; one that is no valid UTF-8 comes from an 8-bit code page,
// whose ASCII (all that the columns we read hold) is the same in every one.
std::optional<QString> decodeCsv(const QByteArray &bytes) {
    // UTF-32 LE before UTF-16 LE: the first starts with the mark of the second.
    const std::pair<QByteArray, QStringConverter::Encoding> marks[] = {
        {QByteArray("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
        {QByteArray("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
        {QByteArray("\xFF\xFE", 2), QStringConverter::Utf16LE},
        {QByteArray("\xFE\xFF", 2), QStringConverter::Utf16BE},
        {QByteArray("\xEF\xBB\xBF", 3), QStringConverter::Utf8}};
    // The first mark found decides; it is cut off before decoding so that it does not become part
    // of the header's first name.
    for (const auto &[mark, encoding] : marks)
        if (bytes.startsWith(mark))
            return QStringDecoder(encoding, QStringConverter::Flag::Stateless)
                .decode(QByteArrayView(bytes).sliced(mark.size()));
    if (bytes.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    // A UTF-8 error anywhere sends the whole file through Latin-1, which maps every byte to a
    // character and so cannot fail.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Spreadsheets in locales with a decimal comma separate with ";", some tools with a tab; the
// header tells which.
QChar separatorOf(QStringView header) {
    // Comma is the default and wins ties; another separator is chosen only when the header holds
    // strictly more of it, with ";" tried before tab. A header "Location;Name;Frequency" gives
    // ";".
    QChar best = QLatin1Char(',');
    qsizetype most = header.count(best);
    for (QChar candidate : {QLatin1Char(';'), QLatin1Char('\t')}) {
        const qsizetype count = header.count(candidate);
        if (count > most) {
            best = candidate;
            most = count;
        }
    }
    return best;
}

// The file's records without the rows of nothing but empty fields that spreadsheets leave
// below their data. `line` is the number of the text's first line in the file.
DelimitedRecords splitRecords(QStringView text, QChar separator, int line) {
    DelimitedRecords split = SplitDelimitedText(text, separator, line);
    // Fields of only spaces count as empty too; the remaining records keep their own line numbers,
    // so notes still point at the right lines.
    split.Records.removeIf([](const DelimitedRecord &record) {
        return std::all_of(record.Fields.cbegin(), record.Fields.cend(),
                           [](const QString &f) { return f.trimmed().isEmpty(); });
    });
    return split;
}

// The decimal text of a number as spreadsheets write it: "." or a lone "," as the decimal mark.
QString csvDecimal(const QString &text) {
    QString dotted = text.trimmed();
    // Only a text with no "." and exactly one "," is converted: "462,5625" becomes "462.5625",
    // while "1,234.5" and "1,2,3" stay as they are and pass or fail parseDecimal on their own.
    if (!dotted.contains(QLatin1Char('.')) && dotted.count(QLatin1Char(',')) == 1)
        dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    return dotted;
}

std::optional<double> csvNumber(const QString &text) {
    return parseDecimal(csvDecimal(text));
}

// Other tools give power as watts or as level names; the file's highest level is our High.
class PowerLevels {
public:
    // Finds the highest wattage among all the Power texts, with the unit "W" optional; texts that
    // are no number play no part, and a file with none leaves no highest.
    explicit PowerLevels(const QList<QString> &texts) {
        for (const QString &text : texts)
            if (const std::optional<double> w = watts(text))
                m_highest = std::max(m_highest.value_or(*w), *w);
    }
    // The option index, and whether the text was one of ours.
    std::pair<int, bool> index(const QString &text) const {
        // Our own names and an empty cell are read as they stand. Any other text is rated against
        // the file's highest: in a file of "5W" and "1W", "5W" is High and "1W" Low, and a text
        // that is no number is Low. The false flag makes the caller note the reading.
        if (text.isEmpty() || same(text, "High"))
            return {kHigh, true};
        if (same(text, "Low"))
            return {kLow, true};
        const std::optional<double> w = watts(text);
        return {w && m_highest && *w >= *m_highest ? kHigh : kLow, false};
    }

private:
    static std::optional<double> watts(const QString &text) {
        QString number = text.trimmed();
        if (number.endsWith(QLatin1Char('W'), Qt::CaseInsensitive))
            number.chop(1);
        return csvNumber(number);
    }
    std::optional<double> m_highest;
};

// ---- Import: one row ----------------------------------------------------------------------

class RowReader {
public:
    // The reader keeps references to the state, column map, power levels and texts, so all four
    // must outlive it; one reader serves every record of a file.
    RowReader(const AppState &all, const QList<int> &columns, const PowerLevels &power,
              const CsvTexts &texts)
        : m_all(all), m_columns(columns), m_power(power), m_texts(texts) {}

    // The channel of one record; nothing (and the reason in error()) when it cannot be read.
    std::optional<CsvChannel> read(const DelimitedRecord &record) {
        // Per-record state is reset here, so error() and notes() describe only the last record
        // read.
        m_record = &record;
        m_notes.clear();
        m_error.clear();
        CsvChannel channel;
        channel.Line = record.Line;
        QString encode, decode;
        // A failing step sets the error and later steps are not run, so a row reports only its
        // first problem.
        if (!readLocation(channel.Number) || !readFrequencies(channel.Row) ||
            !readTones(encode, decode))
            return std::nullopt;
        // The tone rules give only forms of the radio's list.
        const std::optional<::Tone> encodeTone = ::Tone::FromText(encode);
        const std::optional<::Tone> decodeTone = ::Tone::FromText(decode);
        if (!encodeTone || !decodeTone) {
            // The quoted text is the side that failed, with encode checked first.
            fail(m_texts.NotTone.arg(header(Tone), quote(encodeTone ? decode : encode)));
            return std::nullopt;
        }
        channel.Row.encode = *encodeTone;
        channel.Row.decode = *decodeTone;
        // Every index readOptions gives is 0 or 1, so setOptionIndexes accepts it.
        Channel::OptionIndexes options{};
        readOptions(options);
        channel.Row.setOptionIndexes(options);
        return channel;
    }
    const QString &error() const { return m_error; }
    const QStringList &notes() const { return m_notes; }

private:
    // A column absent from the header (index -1) or past the end of a short record reads as empty;
    // values are trimmed.
    QString value(Column column) const {
        const int index = m_columns.at(column);
        return index < 0 ? QString() : m_record->Fields.value(index).trimmed();
    }
    bool fail(const QString &text) {
        m_error = text;
        return false;
    }
    static QString quote(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
    // Names shown in messages come from ColumnNames when it has one for the header, else the
    // header itself.
    QString header(Column column) const { return name(QLatin1String(kHeader[column])); }
    QString name(const QString &header) const { return m_texts.ColumnNames.value(header, header); }

    bool readLocation(int &number) {
        const QString text = value(Location);
        const std::optional<qint32> parsed = parseInteger(text);
        if (!parsed)
            return fail(m_texts.NotChannelNumber.arg(quote(text)));
        // Numbers run from 1 to the model's ChannelCount; 0, or one past the count, is refused
        // with the model named.
        if (*parsed < 1 || *parsed > m_all.ChannelCount)
            return fail(m_texts.BeyondChannels.arg(
                QString::number(*parsed), QString::number(m_all.ChannelCount), m_all.ModelCode));
        number = *parsed;
        return true;
    }

    // A frequency from the file is kept exactly or the row is refused; a usable value outside
    // the band or off the raster is kept with a note.
    bool keep(const char *what, const QString &written, const FileUnits &frequency,
              ::Frequency &kept) {
        // what is the RX or TX label looked up in ColumnNames, and written is the text the
        // messages quote. Refusals are checked before notes, so a value that is too fine reports
        // only that; the band and raster notes can both be added.
        const QString side = name(QLatin1String(what));
        if (frequency.tooFine)
            return fail(m_texts.TooFine.arg(side, written));
        const FileFrequency checked = CheckFileFrequency(frequency, m_all);
        if (checked.beyondLimits)
            return fail(m_texts.BeyondLimits.arg(side, written, m_all.ModelCode,
                                                 QString::number(m_all.LimitLow),
                                                 QString::number(m_all.LimitHigh)));
        if (checked.outsideBand)
            m_notes << QStringLiteral("%1 %2: %3").arg(side, written, m_texts.OutRange);
        if (checked.offRaster)
            m_notes << m_texts.OffRaster.arg(side, written);
        kept = frequency.units;
        return true;
    }

    bool readFrequencies(Channel &row) {
        const QString rxText = value(Frequency);
        const std::optional<FileUnits> rx = ReadFileUnits(csvDecimal(rxText));
        if (!rx)
            return fail(m_texts.NotFrequency.arg(header(Frequency), quote(rxText)));
        if (!keep("RX", rxText, *rx, row.rx))
            return false;
        const QString duplex = value(Duplex);
        // An empty Duplex is simplex, with TX equal to RX; "off" makes a receive-only channel.
        if (duplex.isEmpty()) {
            row.tx = row.rx;
            return true;
        }
        if (same(duplex, "off")) {
            row.tx.reset();
            return true;
        }
        // Only "split", "+" and "-" remain; "+" and "-" must be exact, while "split" and "off"
        // match in any case.
        const bool split = same(duplex, "split");
        if (!split && duplex != QLatin1String("+") && duplex != QLatin1String("-"))
            return fail(m_texts.NotKnown.arg(header(Duplex), quote(duplex)));
        const QString offsetText = value(Offset);
        const std::optional<FileUnits> offset = ReadFileUnits(csvDecimal(offsetText));
        if (!offset)
            return fail(m_texts.NotFrequency.arg(header(Offset), quote(offsetText)));
        ::Frequency tx = 0;
        // With split, Offset holds the TX frequency itself and is checked like RX.
        if (split) {
            if (!keep("TX", offsetText, *offset, tx))
                return false;
            row.tx = tx;
            return true;
        }
        // A negative shift would put TX on the other side of RX than the Duplex says.
        if (offset->units < 0)
            return fail(m_texts.NegativeOffset.arg(offsetText, duplex));
        // The shift applies to the exact units of RX: Frequency 146.94, Duplex "-" and Offset 0.6
        // give 14694000 - 60000 = 14634000, which is 146.34 MHz. The offset's too-fine flag
        // carries over, and the computed TX is quoted in its messages, since the file holds no
        // such text.
        const qint64 shift = duplex == QLatin1String("+") ? offset->units : -offset->units;
        const FileUnits shifted{rx->units + shift, offset->tooFine};
        if (!keep("TX", csvFrequency(shifted.units), shifted, tx))
            return false;
        row.tx = tx;
        return true;
    }

    std::optional<QString> ctcss(Column column) {
        const QString text = value(column);
        // A text that is no number is refused before the tone rule sees it, so the message names
        // the column.
        if (!csvNumber(text)) {
            fail(m_texts.NotTone.arg(header(column), quote(text)));
            return std::nullopt;
        }
        // A tone off the radio's list that the radio can store is kept, as the grid keeps it.
        const ToneEntry tone = ApplyToneRule(csvDecimal(text));
        if (tone.refused()) {
            fail(m_texts.NotTone.arg(header(column), quote(text)));
            return std::nullopt;
        }
        if (tone.verdict == ToneVerdict::Unlisted)
            m_notes << m_texts.ToneNotListed.arg(header(column), text);
        return tone.text;
    }

    std::optional<QString> dcs(Column column, QChar polarity) {
        const QString text = value(column);
        // Only one to three ASCII digits are accepted, so a code with letters is refused here;
        // "23" becomes "D023" plus the polarity letter.
        const bool digits = !text.isEmpty() && text.size() <= 3 &&
                            std::all_of(text.cbegin(), text.cend(), [](QChar c) {
                                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                            });
        if (!digits) {
            fail(m_texts.NotDcs.arg(header(column), quote(text)));
            return std::nullopt;
        }
        // Spreadsheets drop the leading zeros of codes such as 023.
        const QString tone = QLatin1Char('D') + text.rightJustified(3, QLatin1Char('0')) + polarity;
        // Unlike a CTCSS tone, a DCS code off the radio's list is refused.
        if (!IsListedTone(tone)) {
            fail(m_texts.DcsNotListed.arg(header(column), tone));
            return std::nullopt;
        }
        return tone;
    }

    // "NN", "NR", "RN" or "RR" (TX, then RX) as our N and I; missing means both normal. Read
    // only for rows whose tone mode uses a DCS code.
    bool readPolarity(QChar &tx, QChar &rx) {
        const QString text = value(DtcsPolarity).toUpper();
        // R (the file's reversed) and I (ours) both give I; any other letter gives a null QChar,
        // which refuses the text.
        const auto letter = [](QChar c) -> QChar {
            if (c == QLatin1Char('N'))
                return QLatin1Char('N');
            if (c == QLatin1Char('R') || c == QLatin1Char('I'))
                return QLatin1Char('I');
            return QChar();
        };
        if (text.isEmpty()) {
            tx = rx = QLatin1Char('N');
            return true;
        }
        if (text.size() != 2 || letter(text.at(0)).isNull() || letter(text.at(1)).isNull())
            return fail(m_texts.NotKnown.arg(header(DtcsPolarity), quote(text)));
        tx = letter(text.at(0));
        rx = letter(text.at(1));
        return true;
    }

    // One side of a Cross mode: "Tone" or "DTCS" from its columns, "" for no tone.
    bool crossPart(const QString &kind, Column toneColumn, Column codeColumn, QChar polarity,
                   QString &tone) {
        // Starts as an empty tone, so an empty kind gives no tone without reading any column.
        std::optional<QString> read = QString();
        if (same(kind, "Tone"))
            read = ctcss(toneColumn);
        else if (same(kind, "DTCS"))
            read = dcs(codeColumn, polarity);
        else if (!kind.isEmpty())
            return fail(m_texts.NotKnown.arg(header(CrossMode), quote(value(CrossMode))));
        if (!read)
            return false;
        tone = *read;
        return true;
    }

    // The two tones in their list forms, "" for no tone.
    bool readTones(QString &encodeTone, QString &decodeTone) {
        QString mode = value(Tone);
        // The reversed modes have no counterpart in our radios: the plain mode is nearest.
        if (same(mode, "TSQL-R") || same(mode, "DTCS-R")) {
            // left(4) of "TSQL-R" or "dtcs-r" gives "TSQL" or "DTCS", which the checks below
            // match.
            const QString plain = mode.left(4).toUpper();
            m_notes << m_texts.ReadAs.arg(header(Tone), mode, plain);
            mode = plain;
        }
        QChar txPolarity, rxPolarity;
        std::optional<QString> tone;
        // No mode means no tones, whatever the tone columns hold, so the placeholders that export
        // writes are ignored.
        if (mode.isEmpty())
            return true;
        if (same(mode, "Tone")) {
            if (!(tone = ctcss(RToneFreq)))
                return false;
            encodeTone = *tone;
        } else if (same(mode, "TSQL")) {
            // TSQL reads cToneFreq for both sides; export writes the same tone into both tone
            // columns.
            if (!(tone = ctcss(CToneFreq)))
                return false;
            encodeTone = decodeTone = *tone;
        } else if (same(mode, "DTCS")) {
            if (!readPolarity(txPolarity, rxPolarity))
                return false;
            const std::optional<QString> tx = dcs(DtcsCode, txPolarity);
            // Both sides use the one DtcsCode with their own polarity; RX is read only if TX
            // passed, which keeps the first error.
            const std::optional<QString> rx = tx ? dcs(DtcsCode, rxPolarity) : std::nullopt;
            if (!rx)
                return false;
            encodeTone = *tx;
            decodeTone = *rx;
        } else if (same(mode, "Cross")) {
            const QString cross = value(CrossMode);
            const qsizetype arrow = cross.indexOf(kCrossArrow);
            // Needs an arrow and at least one named side; "->" alone is refused.
            if (arrow < 0 || cross == kCrossArrow)
                return fail(m_texts.NotKnown.arg(header(CrossMode), quote(cross)));
            const QString txKind = cross.left(arrow).trimmed();
            const QString rxKind = cross.mid(arrow + 2).trimmed();
            // Polarity is read only when a side uses DTCS, so a Tone->Tone row with a bad
            // DtcsPolarity still reads.
            if ((same(txKind, "DTCS") || same(rxKind, "DTCS")) &&
                !readPolarity(txPolarity, rxPolarity))
                return false;
            // Encode comes from rToneFreq or DtcsCode and decode from cToneFreq or RxDtcsCode, the
            // columns exportTones writes them to.
            return crossPart(txKind, RToneFreq, DtcsCode, txPolarity, encodeTone) &&
                   crossPart(rxKind, CToneFreq, RxDtcsCode, rxPolarity, decodeTone);
        } else {
            return fail(m_texts.NotKnown.arg(header(Tone), quote(mode)));
        }
        return true;
    }

    // An option in two spellings; anything else takes the fallback and is noted.
    int option(Column column, const char *first, int firstIndex, const char *second,
               int secondIndex, int fallback, const QString &fallbackName) {
        const QString text = value(column);
        // Matching ignores case; an empty cell takes the fallback without a note.
        if (same(text, first))
            return firstIndex;
        if (same(text, second))
            return secondIndex;
        if (!text.isEmpty())
            m_notes << m_texts.ReadAs.arg(header(column), quote(text), fallbackName);
        return fallback;
    }

    void readOptions(Channel::OptionIndexes &options) {
        const auto [power, known] = m_power.index(value(Power));
        if (!known)
            m_notes << m_texts.ReadAs.arg(header(Power), quote(value(Power)),
                                          power == kHigh ? m_texts.High : m_texts.Low);
        options[SlotPower] = power;
        // Any Mode other than FM or NFM, such as "AM", becomes Wide with a note.
        options[SlotBandwidth] = option(Mode, "FM", kWide, "NFM", kNarrow, kWide, m_texts.Wide);
        // Skip "S" means left out of the scan and "P" scanned; an empty Skip is scanned, which is
        // how export writes a scanned channel.
        options[SlotScanAdd] = option(Skip, "S", kNo, "P", kYes, kYes, m_texts.Scanned);
        options[SlotBeatShift] = option(BeatShift, "Yes", kYes, "No", kNo, kNo, m_texts.No);
        options[SlotBusyLockout] = option(BusyLockout, "Yes", kYes, "No", kNo, kNo, m_texts.No);
    }

    const AppState &m_all;
    const QList<int> &m_columns;
    const PowerLevels &m_power;
    const CsvTexts &m_texts;
    // Points at the record of the current read call only.
    const DelimitedRecord *m_record = nullptr;
    QStringList m_notes;
    QString m_error;
};

} // namespace

QByteArray ExportChannelCsv(const TChannelTable &table, const AppState &all) {
    QStringList header;
    for (const char *name : kHeader)
        header << QLatin1String(name);
    QString out = csvLine(header);
    // Channels are written in number order; a row that ReadChannel gives nothing for is left out
    // of the file.
    for (int n = 1; n <= all.ChannelCount; ++n) {
        const std::optional<Channel> channel = table.ReadChannel(TChannelTable::RowOf(n));
        if (!channel)
            continue;
        QStringList f(ColumnCount);
        f[Location] = QString::number(n);
        f[Column::Frequency] = csvFrequency(channel->rx);
        exportDuplex(*channel, all, f);
        exportTones(*channel, f);
        const Channel::OptionIndexes o = channel->optionIndexes();
        f[Mode] = o[SlotBandwidth] == kNarrow ? QStringLiteral("NFM") : QStringLiteral("FM");
        // TStep is the same for every channel, and import does not read it.
        f[TStep] = QStringLiteral("5.00");
        f[Skip] = o[SlotScanAdd] == kNo ? QStringLiteral("S") : QString();
        f[Column::Power] = o[SlotPower] == kHigh ? QStringLiteral("High") : QStringLiteral("Low");
        f[BeatShift] = o[SlotBeatShift] == kYes ? QStringLiteral("Yes") : QStringLiteral("No");
        f[BusyLockout] = o[SlotBusyLockout] == kYes ? QStringLiteral("Yes") : QStringLiteral("No");
        out += csvLine(f);
    }
    // Written as UTF-8 with no byte-order mark, which decodeCsv reads back as UTF-8.
    return out.toUtf8();
}

CsvImport ReadChannelCsv(const QByteArray &bytes, const AppState &all, const CsvTexts &texts) {
    CsvImport import;
    const std::optional<QString> decoded = decodeCsv(bytes);
    if (!decoded) {
        import.Error = texts.NotText;
        return import;
    }
    QStringView text = *decoded;
    // One common spreadsheet writes the separator as a first line of its own: "sep=;".
    int firstLine = 1;
    std::optional<QChar> separator;
    // The fifth character is the separator; the line is dropped and numbering starts at 2, so
    // notes match the file's lines.
    if (text.startsWith(QLatin1String("sep="), Qt::CaseInsensitive) && text.size() > 4 &&
        text.at(4) != QLatin1Char('\r') && text.at(4) != QLatin1Char('\n')) {
        separator = text.at(4);
        const qsizetype end = text.indexOf(QLatin1Char('\n'));
        text = end < 0 ? QStringView() : text.mid(end + 1);
        firstLine = 2;
    }
    // Without such a line, the separator is judged from the first line alone.
    const DelimitedRecords split = splitRecords(
        text, separator.value_or(separatorOf(text.left(text.indexOf(QLatin1Char('\n'))))),
        firstLine);
    // An unclosed quote refuses the whole file instead of importing part of it.
    if (split.UnclosedQuoteLine > 0) {
        import.Error = texts.UnclosedQuote.arg(split.UnclosedQuoteLine);
        return import;
    }
    const QList<DelimitedRecord> &records = split.Records;
    if (records.isEmpty()) {
        import.Error = texts.NoHeader;
        return import;
    }
    QList<int> columns(ColumnCount, -1);
    const QStringList &names = records.constFirst().Fields;
    // Each known column takes the first header field that names it, trimmed and in any case.
    // Unknown headers are ignored, and columns other than Location and Frequency may be missing.
    for (int c = 0; c < ColumnCount; ++c)
        for (qsizetype i = 0; i < names.size() && columns[c] < 0; ++i)
            if (same(names.at(i).trimmed(), kHeader[c]))
                columns[c] = static_cast<int>(i);
    for (Column needed : {Location, Column::Frequency})
        if (columns[needed] < 0) {
            // A header of one column that names no column at all is parted by a separator we
            // do not read; one that names a column just lacks the other.
            const bool oneUnknownColumn =
                names.size() == 1 &&
                std::none_of(std::begin(kHeader), std::end(kHeader), [&](const char *name) {
                    return same(names.constFirst().trimmed(), name);
                });
            import.Error =
                oneUnknownColumn
                    ? texts.OneColumn.arg(QLatin1Char('"') + names.constFirst() + QLatin1Char('"'))
                    : texts.NoColumn.arg(QLatin1String(kHeader[needed]));
            return import;
        }

    // The Power texts of all data rows, including rows that will be skipped, set the highest level
    // before any row is read, so a row's High or Low does not depend on its position.
    QList<QString> powers;
    if (columns[Column::Power] >= 0)
        for (qsizetype i = 1; i < records.size(); ++i)
            powers << records.at(i).Fields.value(columns[Column::Power]);
    const PowerLevels power(powers);

    // The first row to claim a number keeps it; later rows that read well but name the same number
    // are skipped, with the line that holds it. A row that fails claims no number.
    QHash<int, int> taken; // channel -> line
    RowReader reader(all, columns, power, texts);
    for (qsizetype i = 1; i < records.size(); ++i) {
        const DelimitedRecord &record = records.at(i);
        std::optional<CsvChannel> channel = reader.read(record);
        if (channel && taken.contains(channel->Number)) {
            import.Notes.append({record.Line, CsvNote::Kind::Skipped,
                                 texts.Taken.arg(QString::number(channel->Number),
                                                 QString::number(taken.value(channel->Number)))});
            continue;
        }
        if (!channel) {
            import.Notes.append({record.Line, CsvNote::Kind::Skipped, reader.error()});
            continue;
        }
        taken.insert(channel->Number, record.Line);
        // A row's notes are joined into one note for its line.
        if (!reader.notes().isEmpty())
            import.Notes.append(
                {record.Line, CsvNote::Kind::Noted, reader.notes().join(QStringLiteral("; "))});
        import.Channels.append(*channel);
    }
    return import;
}

void ApplyChannelCsv(const CsvImport &import, TChannelTable &table, AppState &all,
                     const ChannelTexts &texts) {
    // An empty import changes nothing and does not mark the data modified.
    if (import.Channels.isEmpty())
        return;
    // LoadChannel calls run between BeginUpdate and EndUpdate; only rows named in the import are
    // loaded, and other rows are not touched here.
    table.BeginUpdate();
    for (const CsvChannel &channel : import.Channels)
        table.LoadChannel(TChannelTable::RowOf(channel.Number), channel.Row, texts);
    table.EndUpdate();
    all.Modified = true;
}

QString CsvImportSummary(const CsvImport &import) {
    QStringList numbers;
    for (const CsvChannel &channel : import.Channels)
        numbers << QString::number(channel.Number);
    // Three imported channels read "Imported 3 channels: 1, 4, 9"; one reads "Imported 1 channel:
    // 1".
    QString out = numbers.isEmpty()
                      ? QStringLiteral("Imported no channels\n")
                      : QStringLiteral("Imported %1 channel%2: %3\n")
                            .arg(numbers.size())
                            .arg(numbers.size() == 1 ? QString() : QStringLiteral("s"))
                            .arg(numbers.join(QStringLiteral(", ")));
    for (const CsvNote &note : import.Notes)
        out += QStringLiteral("line %1: %2: %3\n")
                   .arg(note.Line)
                   .arg(note.What == CsvNote::Kind::Skipped ? QStringLiteral("skipped")
                                                            : QStringLiteral("note"),
                        note.Text);
    return out;
}
