/*
 * Builds the message table TLanguage from kKeys, where each entry ties a key of the language file
 * to a field and its built-in text. LoadMessages resets the table to the built-in texts and then
 * lets the file override what it holds. LoadLanguage reads the current language's file once, keeps
 * it in AppState and fills the table from it. CurrentLanguageFile hands that kept file to later
 * readers. It reads the file again only when nothing is kept, the kept file was missing, or the
 * language path has changed.
 */
#include "lang/Language.h"

#include "app/AppState.h"
#include "app/IniFile.h"
#include "app/LanguageFileCheck.h"
#include "lang/TextTable.h"

namespace {

// In the order the keys are read from the file.
constexpr TextKey<TLanguage> kKeys[] = {
    {"Confirmation", &TLanguage::Confirmation, "提示"},
    {"ExitProgram", &TLanguage::ExitProgram, "确定要退出系统？"},
    {"OutRange", &TLanguage::OutRange, "频率超出范围！"},
    {"ErrRange", &TLanguage::ErrRange, "频率出错！"},
    {"Channel", &TLanguage::Channel, "信道"},
    {"Info", &TLanguage::Info, "信息"},
    {"ChannelInfo", &TLanguage::ChannelInfo, "信道信息"},
    {"Caution", &TLanguage::Caution, "注意"},
    {"SaveProgram", &TLanguage::SaveProgram, "是否保存数据？"},
    {"FChBigT", &TLanguage::FChBigT, "起始频道应小于结束频道！"},
    {"BatchCheck", &TLanguage::BatchCheck,
     "将写入 %1 个信道，其中 %2 个会停在电台的频率极限或与前面的信道频率相同，"
     "%3 个超出频段 %4。仍要写入吗？"},
    {"All", &TLanguage::All, "全部"},
    {"Close", &TLanguage::Close, "已关闭"},
    {"Open", &TLanguage::Open, "已启动"},
    {"ComError", &TLanguage::ComError, "检查所有连接及通信端口设置！"},
    {"ModError", &TLanguage::ModError, "机型错误，是否强写？"},
    {"ModelType", &TLanguage::ModelType, "机型"},
    {"Frequency", &TLanguage::Frequency, "频率"},
    {"ReadOk", &TLanguage::ReadOk, "读取完成！"},
    {"WriteOk", &TLanguage::WriteOk, "写入完成！"},
    {"LPortError", &TLanguage::LPortError, "无法打开端口！"},
    {"ClearData", &TLanguage::ClearData, "是否清空数据？"},
    {"Modforce", &TLanguage::Modforce, "是否强制改写？"},
    {"FileError", &TLanguage::FileError, "数据文件已损坏或不完整！"},
    {"PortNoAccess", &TLanguage::PortNoAccess,
     "您无权使用此串口。请将您的用户加入 dialout 组（sudo usermod -aG dialout $USER）后重新登录。"},
    {"NoPrinter", &TLanguage::NoPrinter,
     "未安装打印机。请在打印对话框中选择“打印到文件 (PDF)”，将页面保存为PDF文件。"},
    {"PdfError", &TLanguage::PdfError, "无法写入PDF文件！"},
    {"PrintError", &TLanguage::PrintError, "打印失败！"},
    {"PasteNotes", &TLanguage::PasteNotes, "以下粘贴的单元格未按原样采用："},
    {"PasteCell", &TLanguage::PasteCell, "%1 %2，%3：%4"},
    {"PasteUnreadable", &TLanguage::PasteUnreadable, "无法识别“%1”，单元格保持不变。"},
    {"PasteOutBand", &TLanguage::PasteOutBand, "%1 不在所选频段内。"},
    {"PasteNoChannel", &TLanguage::PasteNoChannel, "该信道为空，“%1”未采用。"},
    {"PasteRowsBeyond", &TLanguage::PasteRowsBeyond, "有 %1 行超出最后一个信道，未粘贴。"},
    {"PasteColumnsBeyond", &TLanguage::PasteColumnsBeyond, "有 %1 列超出最后一列，未粘贴。"},
    {"CsvImported", &TLanguage::CsvImported, "已导入信道：%1"},
    {"CsvNoChannel", &TLanguage::CsvNoChannel, "没有导入任何信道。"},
    {"CsvSkipped", &TLanguage::CsvSkipped, "第 %1 行已跳过：%2"},
    {"CsvNoted", &TLanguage::CsvNoted, "第 %1 行已导入，请注意：%2"},
    {"CsvMore", &TLanguage::CsvMore, "……另有 %1 行，见“详细信息”。"},
    {"CsvRefused", &TLanguage::CsvRefused, "无法导入文件“%1”：%2"},
    {"CsvReadError", &TLanguage::CsvReadError, "无法读取文件“%1”：%2"},
    {"CsvWriteError", &TLanguage::CsvWriteError, "无法写入文件“%1”：%2"},
    {"BackupError", &TLanguage::BackupError, "读取已完成，但无法保存备份："},
    {"FileMissing", &TLanguage::FileMissing, "该文件已不存在，已从最近文件列表中移除："},
    {"DropRefused", &TLanguage::DropRefused, "只能打开一个数据文件（*.dat）。"},
    {"HelpMissing", &TLanguage::HelpMissing,
     "无法打开帮助：下面的文件夹中没有帮助页面。重新安装本软件即可恢复。"},
    {"CounterTooLong", &TLanguage::CounterTooLong, "电台 %1 的信息行 %2 编号后超过 %3 个字符：%4"},
    {"CounterCannotStore", &TLanguage::CounterCannotStore,
     "电台 %1 的信息行 %2 含有电台无法显示的字符“%3”：%4"},
    {"CounterNotNumbered", &TLanguage::CounterNotNumbered,
     "信息含有编号 {n}：请勾选“为电台编号”后再写入。"},
    {"LogError", &TLanguage::LogError, "无法写入编程记录："},
    {"LogCount", &TLanguage::LogCount, "记录数：%1"},
    {"FrequencyLimits", &TLanguage::FrequencyLimits,
     "请输入 %1 至 %2 MHz 之间的频率；原来的值保持不变。"},
    {"FrequencyBand", &TLanguage::FrequencyBand, "所选频段为 %1 至 %2 MHz；该频率已保留。"},
    {"RasterNote", &TLanguage::RasterNote, "%1 已存为 %2：%3 kHz 信道间隔"},
    {"ToneError", &TLanguage::ToneError,
     "“%1”不是亚音。请输入 CTCSS 亚音（如 67.0，30.0 至 290.0 Hz，一位小数）或列表中的 DCS 码（如 "
     "D023N 或 D023I）；原来的值保持不变。"},
    {"ToneUnlisted", &TLanguage::ToneUnlisted, "%1 不在电台的亚音列表中：已按输入保留。"},
    {"PasteBeyondLimits", &TLanguage::PasteBeyondLimits,
     "%1 超出机型频率极限（%2 至 %3 MHz），单元格保持不变。"},
    {"WritePartial", &TLanguage::WritePartial,
     "写入未完成：电台现在可能只保存了部分新数据。使用电台前请重新写入。"},
    {"CounterMissing", &TLanguage::CounterMissing,
     "已勾选“为电台编号”，但两行信息都不含编号 {n}：每台电台将得到相同的信息。"},
    {"FileExists", &TLanguage::FileExists, "%1 已存在。是否替换？"},
    {"ReadOverEdits", &TLanguage::ReadOverEdits,
     "数据有未保存的修改，读取将替换它们。是否先保存？"},
    // Texts that were English before they had keys stay English when a file lacks them: the
    // windows around them are built in English, and a language file from before these keys
    // keeps working as it did.
    {"LogRead", &TLanguage::LogRead, "Read"},
    {"LogWrite", &TLanguage::LogWrite, "Write"},
    {"LogVerify", &TLanguage::LogVerify, "Verify"},
    {"LogCompare", &TLanguage::LogCompare, "Compare"},
    {"LogOk", &TLanguage::LogOk, "OK"},
    {"LogFailed", &TLanguage::LogFailed, "Failed"},
    {"LogCancelled", &TLanguage::LogCancelled, "Cancelled"},
    {"LogSame", &TLanguage::LogSame, "Same"},
    {"LogDifferent", &TLanguage::LogDifferent, "Different"},
    {"LogDifferences", &TLanguage::LogDifferences, "%1 differences"},
    {"DataFileFilter", &TLanguage::DataFileFilter, "Data File (*.dat)"},
    {"CannotOpenFile", &TLanguage::CannotOpenFile, "Cannot open \"%1\": %2."},
    {"CannotReadFile", &TLanguage::CannotReadFile, "Cannot read \"%1\": %2."},
    {"CannotSaveFile", &TLanguage::CannotSaveFile, "Cannot save \"%1\": %2."},
};

} // namespace

// The names come straight from kKeys. A key added to that table shows up here, in table order,
// with no other change.
QStringList MessageKeyNames() {
    return TextKeys<TLanguage>(kKeys);
}

// This is plain concatenation, so appPath needs its trailing separator: "/opt/rvk48/" and
// "English" give "/opt/rvk48/English.Ini".
QString LanguageFilePath(const QString &appPath, const QString &langName) {
    return appPath + langName + QStringLiteral(".Ini");
}

// Each call reads the file afresh and leaves AppState's kept file untouched.
void LoadMessages(TLanguage &language, const QString &appPath, const QString &langName) {
    LoadMessages(language, IniFile(LanguageFilePath(appPath, langName)));
}

void LoadMessages(TLanguage &language, const IniFile &languageFile) {
    // The report is made before any text is set and does not stop the loading that follows.
    ReportUnusableLanguageFile(languageFile);
    // The table is reset first. Assigning the whole table drops every text of a language loaded
    // earlier, so a key the new file lacks shows its built-in text rather than the previous
    // language's text.
    language = BuiltInTexts<TLanguage>(kKeys);
    // This has to come after the reset, because it only overrides fields for keys the file holds.
    ApplyLanguageFile<TLanguage>(language, kKeys, languageFile);
}

void LoadLanguage(AppState &all, TLanguage &language) {
    // AppPath and LangName must be set before this call, because they alone name the file.
    // Replacing the shared_ptr leaves earlier holders with the file they already got.
    all.LanguageFile = std::make_shared<const IniFile>(LanguageFilePath(all.AppPath, all.LangName));
    // The table is filled from the kept file itself, so it and later callers of
    // CurrentLanguageFile see the same read.
    LoadMessages(language, *all.LanguageFile);
}

std::shared_ptr<const IniFile> CurrentLanguageFile(const AppState &all) {
    // The path is recomputed from AppState on every call, so a change of language is detected by
    // comparing paths. For example, a kept English.Ini checked against a path ending in
    // Chinese.Ini gives a fresh read.
    const QString path = LanguageFilePath(all.AppPath, all.LangName);
    // A file that was missing costs one failed open to look for again, and may have come since.
    if (all.LanguageFile && all.LanguageFile->path() == path &&
        all.LanguageFile->status() != IniFile::Status::Missing)
        return all.LanguageFile;
    // The fresh read is not kept, since all is const. Each such call reads the file again until
    // LoadLanguage runs.
    return std::make_shared<const IniFile>(path);
}
