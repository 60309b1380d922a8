#pragma once

#include <QString>

class QObject;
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
void ApplyLanguage(QWidget *window, const QString &languageFilePath, bool withItems);

// "Tag" is a small int property on a component that steers the item lookup: -2 leaves the
// items alone, -3 translates only item 0 of a combo box. Components without it count as 0.
inline constexpr char kTagProperty[] = "Tag";
int TagOf(const QObject *object);
void SetTag(QObject *object, int tag);
