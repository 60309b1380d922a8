/*
 * Lists the languages by display name and, on OK, makes the chosen one current. At the first show,
 * FormShow replaces the built-in entries: display names go into cbLanguage and file names into the
 * hidden Language list, at matching positions. It then selects the saved LangIndex. btnOkClick
 * reads the combo's index, takes the file name at that position from the hidden list, and stores
 * it with the index in the shared AppState.
 */
#include "ui/dialogs/SetLanguage.h"

#include "app/AppState.h"
#include "app/Settings.h"
#include "lang/LanguageList.h"
#include "lang/widgets/ApplyLanguage.h"
#include "ui/dialogs/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfSetLanguage::TfSetLanguage(AppState &all, QWidget *parent) : QDialog(parent), m_all(all) {
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("Language File Setup"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font = this->font();
    font.setPointSize(9);
    setFont(font);
    lbName = new QLabel(QStringLiteral("Language:"), this);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->setMinimumWidth(150);
    SetTag(cbLanguage, -2);
    // These entries stay only until the first show, when FormShow clears both lists and refills
    // them.
    cbLanguage->addItems({QStringLiteral("English"), QStringLiteral("Chinese")});
    Language = new QListWidget(this);
    Language->setObjectName(QStringLiteral("Language"));
    Language->addItems({QStringLiteral("English"), QStringLiteral("Chinese")});
    Language->hide();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setVerticalSpacing(14);
    layout->addWidget(lbName, 0, 0);
    layout->addWidget(cbLanguage, 0, 1);
    layout->addLayout(AddOkCancel(this, &btnOk, &btnCancel), 1, 0, 1, 2);
    FixSizeAtLeast(this, layout, QSize(297, 104));

    connect(btnOk, &QPushButton::clicked, this, &TfSetLanguage::btnOkClick);
}

void TfSetLanguage::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first show loads the lists, so showing the dialog again keeps the user's selection.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfSetLanguage::FormShow() {
    cbLanguage->clear();
    Language->clear();
    QStringList displayNames;
    QStringList fileNames;
    LoadLanguageList(SettingsFilePath(m_all), m_all.LangName, displayNames, fileNames);
    cbLanguage->addItems(displayNames);
    Language->addItems(fileNames);
    ApplyCurrentLanguage(this, m_all, false);
    // A saved index outside the loaded list, such as -1, shows no selection rather than a wrong
    // language.
    const bool listed = m_all.LangIndex >= 0 && m_all.LangIndex < cbLanguage->count();
    cbLanguage->setCurrentIndex(listed ? m_all.LangIndex : -1);
    Changed = false;
}

void TfSetLanguage::btnOkClick() {
    const int chosen = cbLanguage->currentIndex();
    // Both lists are bounded because the name comes from the hidden list; no selection, or the
    // current language again, leaves Changed false, but OK still accepts.
    if (chosen >= 0 && chosen < Language->count() && chosen != m_all.LangIndex) {
        Changed = true;
        m_all.LangName = Language->item(chosen)->text();
        m_all.LangIndex = chosen;
    }
    accept();
}
