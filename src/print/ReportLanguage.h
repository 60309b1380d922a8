#pragma once

#include "print/ReportData.h"

#include <QString>

class AppState;
struct ChannelTexts;

// The window texts a report needs, read straight from a language file for callers that have no
// windows to hold them (rvk48ctl). The program takes the same texts from its windows.

// The channel window's texts (section "fChInfo") over the built-in ones: the none text, the
// option lists and the column layout. An empty path gives the built-in texts.
ChannelTexts ChannelTextsFromLanguageFile(const QString &languageFilePath);

// The page header record: the title, the model and band captions of the main window (section
// "fMainFrm", labels lMode and Label4) and the current model and band.
TReportHeader ReportHeaderFromLanguageFile(const QString &languageFilePath, const AppState &all);

// The header record from captions already in the current language.
TReportHeader MakeReportHeader(const AppState &all, const QString &modelCaption,
                               const QString &bandCaption);

// The built-in captions of the main window's model and band labels.
QString BuiltInModelCaption();
QString BuiltInBandCaption();
