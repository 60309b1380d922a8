/*
 * Builds the about window: an icon at the top left, six text labels beside and below it, and a
 * read-only memo across the bottom. They sit in a grid whose margins and spacing reproduce fixed
 * design positions. On the first show only, FormShow sets the icon, applies the current language,
 * puts the program version wherever the version mark appears and fills the memo from three hidden
 * labels. A mouse press outside the icon and the memo closes the window.
 */
#include "ui/dialogs/FrmAbout.h"

#include "app/AppState.h"
#include "app/Version.h"
#include "lang/widgets/ApplyLanguage.h"
#include "ui/dialogs/DialogButtons.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;
// The design places: the icon 35 pixels in and 33 down, the text lines from 97, the memo 5 in.
constexpr int kIconLeft = 35;
constexpr int kTop = 33;
constexpr int kTextLeft = 97;
constexpr int kMargin = 5;
// A language file writes the version into its texts as "%1".
constexpr char kVersionMark[] = "%1";

QLabel *makeLabel(QWidget *parent, const char *name, const char *placeholder) {
    auto *label = new QLabel(QString::fromLatin1(placeholder), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TfFrmAbout::TfFrmAbout(const AppState &all, QWidget *parent) : QDialog(parent), m_all(all) {
    setObjectName(QStringLiteral("fFrmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(QFont(QStringLiteral("SimSun"), 10));

    ImApp = new QLabel(this);
    ImApp->setObjectName(QStringLiteral("ImApp"));
    ImApp->setFixedSize(kIconSize, kIconSize);
    Label1 = makeLabel(this, "Label1", "1");
    Label2 = makeLabel(this, "Label2", "2");
    Label3 = makeLabel(this, "Label3", "3");
    Label8 = makeLabel(this, "Label8", "4");
    Label4 = makeLabel(this, "Label4", "5");
    Label9 = makeLabel(this, "Label9", "6");
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label5 = makeLabel(Panel1, "Label5", "7");
    Label6 = makeLabel(Panel1, "Label6", "8");
    Label7 = makeLabel(Panel1, "Label7", "9");
    Panel1->hide();
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(398, 125);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(kMargin, kTop, kMargin, kMargin - 1);
    // The gap between the icon column and the text column is 97 − 35 − 32 = 30 pixels, so the
    // labels start at x 97.
    layout->setHorizontalSpacing(kTextLeft - kIconLeft - kIconSize);
    layout->setVerticalSpacing(4);
    // The left margin of 5 plus this width of 62 ends the column at 67; with the icon
    // right-aligned in it, the icon starts 35 pixels in.
    layout->setColumnMinimumWidth(0, kIconLeft - kMargin + kIconSize);
    layout->setColumnStretch(1, 1);
    // The icon spans the first three label rows, so its height does not push the rows apart.
    layout->addWidget(ImApp, 0, 0, 3, 1, Qt::AlignRight | Qt::AlignTop);
    int row = 0;
    for (QLabel *label : {Label1, Label2, Label3, Label8, Label4, Label9})
        layout->addWidget(label, row++, 1);
    layout->setRowMinimumHeight(row++, 6);
    layout->addWidget(Memo1, row, 0, 1, 2);
    FixSizeAtLeast(this, layout, QSize(408, 269));
}

void TfFrmAbout::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfFrmAbout::FormShow() {
    QIcon icon = QApplication::windowIcon();
    // Without an application icon, a standard style icon takes its place, so the corner still
    // shows an icon.
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    ImApp->setPixmap(icon.pixmap(kIconSize, kIconSize));
    // The about window speaks the current language whatever its number.
    ApplyCurrentLanguage(this, m_all, false);
    const QString version = QStringLiteral(RVK48_VERSION);
    // Replaced after the language is applied, since the mark comes from the language's texts.
    // findChildren also reaches Panel1's hidden labels, so the memo lines get the version too.
    for (QLabel *label : findChildren<QLabel *>())
        label->setText(label->text().replace(QLatin1String(kVersionMark), version));
    setWindowTitle(m_all.Title);
    Memo1->clear();
    // The memo reads Label5, Label6, an empty line, then Label7.
    Memo1->setPlainText(
        QStringList{Label5->text(), Label6->text(), QString(), Label7->text()}.join(u'\n'));
}

void TfFrmAbout::mousePressEvent(QMouseEvent *event) {
    // Presses on the labels and the background reach here, and so do some that the icon and
    // the memo pass on; those two do not close the window.
    const QWidget *hit = childAt(event->position().toPoint());
    // childAt returns the deepest child, which inside the memo is one of its own widgets, hence
    // the ancestor test. A null hit, on the bare background, closes the window as well.
    if (hit != ImApp && hit != Memo1 && !Memo1->isAncestorOf(hit)) {
        close();
        return;
    }
    QDialog::mousePressEvent(event);
}
