/*
 * Holds the function settings window's texts as a list of per-control entries, each with a
 * caption, list items or both, plus a tag that limits which items a language file may replace.
 * BuiltIn fills the English entries. ApplyLanguageFile overwrites them key by key from one INI
 * section. Caption and Items look an entry up by control name. Lines turns a FunctionSettings
 * record into one caption and value text per setting, in the report's order. Values a list does
 * not offer get the lNotListed mark.
 */
#include "radio/FunSetTexts.h"

#include "app/IniFile.h"
#include "radio/FunctionSettings.h"

namespace {

constexpr int kTagKeepItems = -2;
constexpr int kTagFirstItemOnly = -3;

QString s(const char *text) {
    return QString::fromUtf8(text);
}

QStringList offOn() {
    return {s("Off"), s("On")};
}

} // namespace

TFunSetTexts TFunSetTexts::BuiltIn() {
    QStringList squelch;
    // Squelch item indexes equal their level, 0 to 9; the tag keeps a language file from replacing
    // them.
    for (int level = 0; level <= 9; ++level)
        squelch << QString::number(level);
    // Off, then 30 up to 300 in 30 s steps: eleven items, so TxTimeOut index 6 shows 180.
    QStringList timeOuts = {s("Off")};
    for (int seconds = 30; seconds <= 300; seconds += 30)
        timeOuts << QString::number(seconds);

    TFunSetTexts texts;
    texts.m_texts = {
        {s(kFunSetWindowName), s("Function Settings"), {}, 0},
        {s("Label1"), s("Squelch Level"), {}, 0},
        {s("cbSQvelch"), {}, squelch, kTagKeepItems},
        {s("Label2"), s("Side Key"), {}, 0},
        {s("cbMonikey"), {}, {s("Off"), s("Monitor"), s("High/Low Power"), s("Alarm")}, 0},
        {s("Label3"), s("TX Timeout"), {}, 0},
        {s("cbTxTimeout"), {}, timeOuts, kTagFirstItemOnly},
        {s("Label5"), s("Scan"), {}, 0},
        {s("cxScan"), {}, offOn(), 0},
        {s("Label4"), s("Voice"), {}, 0},
        {s("cxWaveof"), {}, offOn(), 0},
        {s("Label10"), s("Voice Annunciation"), {}, 0},
        {s("cbVoice"), {}, {s("English"), s("Chinese"), s("Russian"), s("Kazakh")}, 0},
        {s("Label6"), s("Incept Alarm"), {}, 0},
        {s("cxAlt"), {}, offOn(), 0},
        {s("Label7"), s("FM"), {}, 0},
        {s("cxFM"), {}, {s("Disabled"), s("Enabled")}, 0},
        {s("GroupBox2"), s("VOX"), {}, 0},
        {s("chVoxFun"), s("VOX Function"), {}, 0},
        {s("Label8"), s("VOX Gain Level"), {}, 0},
        {s("chVoxInhibit"), s("VOX Inhibit On Receive"), {}, 0},
        {s("cbBattSave"), s("Battery Save"), {}, 0},
        {s("cbBeepTone"), s("Beep Tone"), {}, 0},
        {s("cbVolhigh"), s("High Voltage TX Inhibit"), {}, 0},
        {s("cbVolLow"), s("Low Voltage TX Inhibit"), {}, 0},
        {s("btnOk"), s("&Ok"), {}, 0},
        {s("btnCancel"), s("&Cancel"), {}, 0},
        {s("lNotListed"), s("%1 (not in the list)"), {}, 0},
    };
    return texts;
}

void TFunSetTexts::ApplyLanguageFile(const QString &languageFilePath) {
    const IniFile file(languageFilePath);
    const QString section = s(kFunSetWindowName);
    for (Text &text : m_texts) {
        // Only entries with a built-in caption read a Caption key, so a list entry gains no
        // caption from the file.
        if (!text.caption.isEmpty())
            text.caption = file.readString(section, text.control + s(".Caption"), text.caption);
        if (text.tag == kTagKeepItems)
            continue;
        // Only the first item is read for the time-out list, and none at all when it is empty.
        const qsizetype count = text.tag == kTagFirstItemOnly
                                    ? qMin<qsizetype>(1, text.items.size())
                                    : text.items.size();
        // Keys run from the item index, such as "cbVoice.2" for the third voice language; a
        // missing key keeps the current text.
        for (qsizetype i = 0; i < count; ++i)
            text.items[i] = file.readString(
                section, text.control + QLatin1Char('.') + QString::number(i), text.items[i]);
    }
}

// Linear search returning the first entry with that control name; callers get empty results for
// unknown names.
const TFunSetTexts::Text *TFunSetTexts::find(const QString &control) const {
    for (const Text &text : m_texts)
        if (text.control == control)
            return &text;
    return nullptr;
}

QString TFunSetTexts::Caption(const QString &control) const {
    const Text *text = find(control);
    return text ? text->caption : QString();
}

QStringList TFunSetTexts::Items(const QString &control) const {
    const Text *text = find(control);
    return text ? text->items : QStringList();
}

// With the built-in mark and 7 this gives "7 (not in the list)"; a mark "unlisted" without %1
// gives "7 unlisted".
QString NotListedText(const QString &mark, qint64 number) {
    // A language file that leaves out the place of the number still shows it.
    if (!mark.contains(s("%1")))
        return QString::number(number) + QLatin1Char(' ') + mark;
    return mark.arg(number);
}

QString TFunSetTexts::NotListed(qint64 number) const {
    return NotListedText(Caption(s("lNotListed")), number);
}

QList<FunSetLine> TFunSetTexts::Lines(const FunctionSettings &fun, const QString &onText,
                                      const QString &offText) const {
    // Indexed by printedAt; the table gives each value 0 to 14 once, so every slot is filled and
    // lines come out in report order.
    std::array<const FunctionSetting *, kFunctionSettings.size()> printed{};
    for (const FunctionSetting &setting : kFunctionSettings)
        printed[setting.printedAt] = &setting;
    QList<FunSetLine> lines;
    for (const FunctionSetting *setting : printed) {
        const qint32 value = fun.*setting->field;
        QString shown;
        switch (setting->kind) {
        case SettingKind::OnOff:
            // Only exactly 1 shows onText; a stored 2 shows offText.
            shown = value == 1 ? onText : offText;
            break;
        case SettingKind::List: {
            const QStringList items = Items(s(setting->valueControl));
            // SideKey may hold up to 5 but its list has four items, so stored 5 shows "5 (not in
            // the list)".
            shown = value >= 0 && value < items.size() ? items.at(value) : NotListed(value);
            break;
        }
        case SettingKind::VoxLevel: {
            // Widened first: a damaged file may hold the largest value a field can take.
            const qint64 level = qint64(value) + kVoxLevelShown;
            shown = level >= kVoxLevelLow && level <= kVoxLevelHigh ? QString::number(level)
                                                                    : NotListed(level);
            break;
        }
        }
        lines.append(
            {Caption(s(setting->captionControl)), shown, value, QLatin1String(setting->name)});
    }
    return lines;
}
