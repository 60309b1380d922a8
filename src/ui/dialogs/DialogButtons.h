#pragma once

#include <QList>
#include <QSize>

class QDialog;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

// The parts every small setup dialog shares: its "&Ok" and "&Cancel" buttons (named btnOk and
// btnCancel for the language files) in a right-aligned row, Cancel rejecting; a fixed size
// that is the design size at the least, so that a longer translation widens the dialog instead
// of being cut; and the order the Tab key visits the controls in.
QHBoxLayout *AddOkCancel(QDialog *dialog, QPushButton **ok, QPushButton **cancel);
void FixSizeAtLeast(QDialog *dialog, QLayout *layout, QSize design);
// Controls in the order the Tab key visits them: the fields as the layout reads, top to bottom
// and left to right, the buttons last. The first one is where the keyboard starts.
void SetTabChain(const QList<QWidget *> &controls);
