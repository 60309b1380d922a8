#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class IniFile;
class AppState;

// The message table: the texts of message boxes and the few texts that code composes. Each
// key falls back to its built-in text when the language file lacks it: Chinese, but English for
// the texts that the program showed in English before they had keys.
class TLanguage {
public:
    QString Confirmation;
    QString ExitProgram;
    QString SaveProgram;
    QString Channel;
    QString Info;
    QString ChannelInfo; // the heading of the report's channels
    QString OutRange;
    QString Caution;
    QString FChBigT;
    QString BatchCheck; // %1 channels, %2 at a limit or repeated, %3 outside band %4
    QString Close;
    QString Open;
    QString ComError;
    QString ModError;
    QString ClearData;
    QString Modforce;
    QString All;
    QString ErrRange;
    QString ModelType;
    QString Frequency;
    QString ReadOk;
    QString WriteOk;
    QString LPortError;
    QString FileError;
    QString PortNoAccess;
    QString NoPrinter;
    QString PdfError;
    QString PrintError;
    // Copy and paste of channels, CSV export and import.
    QString PasteNotes;
    QString PasteCell;
    QString PasteUnreadable;
    QString PasteOutBand;
    QString PasteNoChannel;
    QString PasteRowsBeyond;
    QString PasteColumnsBeyond;
    QString CsvImported;
    QString CsvNoChannel;
    QString CsvSkipped;
    QString CsvNoted;
    QString CsvMore;
    QString CsvRefused;
    QString CsvReadError;
    QString CsvWriteError;
    // Backups and the file history of the File menu.
    QString BackupError;
    QString FileMissing;
    QString DropRefused;
    QString HelpMissing;
    // Numbered radios and the programming log.
    QString CounterTooLong;
    QString CounterCannotStore;
    QString CounterNotNumbered;
    QString LogError;
    QString LogCount;
    // Typed values kept or refused, and what a failed write leaves.
    QString FrequencyLimits; // %1 to %2 MHz
    QString FrequencyBand;   // %1 to %2 MHz
    QString RasterNote;      // %1 typed, %2 stored, %3 the raster in kHz
    QString ToneError;       // %1 typed
    QString ToneUnlisted;    // %1 the tone
    QString PasteBeyondLimits;
    QString WritePartial;
    QString CounterMissing;
    QString ReadOverEdits;
    QString FileExists; // %1 the file
    // The programming log's operations and results, kept in the log as fixed English codes.
    QString LogRead;
    QString LogWrite;
    QString LogVerify;
    QString LogCompare;
    QString LogOk;
    QString LogFailed;
    QString LogCancelled;
    QString LogSame;
    QString LogDifferent;
    QString LogDifferences; // %1: how many
    // The file type of the data files in the file dialogs.
    QString DataFileFilter;
    // A data file that cannot be opened, read or saved: %1 the file, %2 why.
    QString CannotOpenFile;
    QString CannotReadFile;
    QString CannotSaveFile;
};

// The keys of section "Language" that fill the message table, in the order they are read.
QStringList MessageKeyNames();

// The path of a language's file: the program's folder, the name, ".Ini".
QString LanguageFilePath(const QString &appPath, const QString &langName);

// Fills every field from section "Language" of the language file, each key falling back to its
// built-in text. A missing file is not an error; a file that exists but cannot be read or is no
// text is reported once, and the built-in texts are used.
void LoadMessages(TLanguage &language, const QString &appPath, const QString &langName);
// The same from a file already read.
void LoadMessages(TLanguage &language, const IniFile &languageFile);

// Reads the file of all's language once into all.LanguageFile and fills the message table
// from it: at start-up and after each change of language.
void LoadLanguage(AppState &all, TLanguage &language);

// The file of all's language: the one LoadLanguage read, or read now when there is none, it was
// missing, or the language has changed since (a window shown on its own, a test that switches
// languages).
std::shared_ptr<const IniFile> CurrentLanguageFile(const AppState &all);
