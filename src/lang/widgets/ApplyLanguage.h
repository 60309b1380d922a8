#pragma once

#include <QList>
#include <QString>

#include <functional>

class IniFile;
class QObject;
class AppState;
class QWidget;

// Window texts from a language file. Section = the window's objectName; keys are component
// names (objectName) followed by ".Caption", ".Hint", an item number from 0 or a grid column
// number from 1. A key the file lacks leaves the text the component shows.
//
// The Qt classes stand in for the original component kinds:
//   QLabel                         caption
//   QAction (menu entry, toolbar)  caption; toolbar actions also their hint (tool tip)
//   QMenu                          caption (its title)
//   QPushButton                    caption
//   QToolButton                    caption, then hint
//   QCheckBox, QRadioButton        caption
//   QGroupBox                      caption (its title)
//   QTabWidget page                caption of the page widget's name (the tab text)
//   QAbstractItemView with a model grid: column titles, keys N.1 .. N.columns, unless Tag -2;
//                                  model column c - 1 gets the title through setHeaderData
//   QComboBox                      items, only with withItems and unless Tag -2; Tag -3: item 0
//   QListWidget                    items, unless Tag -2, whatever withItems
//
// Only the window's own components are walked: a child window (a dialog parented to it, an MDI
// sub-window) applies its own section when it is shown, so a same-named control there keeps
// its text. Menus are popups of the window itself and are walked.
void ApplyLanguage(QWidget *window, const QString &languageFilePath, bool withItems);
void ApplyLanguage(QWidget *window, const IniFile &languageFile, bool withItems);

// One text of a window that the language step looks up: the key in the window's section, the
// text shown now, the control's name, and how a new text is put in place.
struct WindowTextSlot {
    QString key;
    QString shown;
    QString control;
    std::function<void(const QString &)> set;
};

// Every text ApplyLanguage looks up for the window, in the order it looks them up. Checkers use
// it to hold language files against the windows.
QList<WindowTextSlot> WindowTextSlots(QWidget *window, bool withItems);

// Applies the current language (LangName's file beside the program) to a window being shown.
// Every window does this whatever LangIndex is, so windows and message boxes always speak the
// same language.
void ApplyCurrentLanguage(QWidget *window, const AppState &all, bool withItems);

// A caption without its access key: "&Open" and "打开(&O)" both lose the mark, the Chinese form
// its brackets too.
QString WithoutAccessKey(QString caption);
// A menu caption as a window title: without its access key and the dots of an entry that opens
// a dialog.
QString TitleOfCaption(const QString &caption);

// "Tag" is a small int property on a component that steers the item lookup: -2 leaves the
// items alone, -3 translates only item 0 of a combo box. Components without it count as 0.
inline constexpr char kTagProperty[] = "Tag";
int TagOf(const QObject *object);
void SetTag(QObject *object, int tag);
