#pragma once

class IniFile;

// A language or settings file that exists but cannot be used is worth one clear message: the
// program then goes on with its built-in texts or defaults. A missing file is normal and
// stays silent.
void ReportUnusableLanguageFile(const IniFile &file);
void ReportUnusableSettingsFile(const IniFile &file);
