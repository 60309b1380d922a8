#pragma once

#include <QSize>

class QDialog;
class QHBoxLayout;
class QLayout;
class QPushButton;

// The parts every small setup dialog shares: its "&Ok" and "&Cancel" buttons (named btnOk and
// btnCancel for the language files) in a right-aligned row, Cancel rejecting; and a fixed size
// that is the design size at the least, so that a longer translation widens the dialog instead
// of being cut.
QHBoxLayout *AddOkCancel(QDialog *dialog, QPushButton **ok, QPushButton **cancel);
void FixSizeAtLeast(QDialog *dialog, QLayout *layout, QSize design);
