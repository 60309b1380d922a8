/*
 * Builds a dialog with two combo boxes, one for the model and one for its band, filled from the
 * model list on the first show. Changing the model refills the band list with that model's bands
 * and selects its default band. On the first show, FormShow then selects the band in use if the
 * new list has it. OK sets Accepted before closing; Cancel leaves it false, as FormShow reset it.
 */
#include "ui/dialogs/Model.h"

#include "app/AppState.h"
#include "app/RadioModel.h"
#include "lang/widgets/ApplyLanguage.h"
#include "ui/dialogs/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Selects the entry with exactly this text, else entry 0.
void selectOrFirst(QComboBox *box, const QString &text) {
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A text that is not found falls back to entry 0; an empty box gets -1, which selects nothing.
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

} // namespace

TfModel::TfModel(const AppState &all, const RadioModelList &models, QWidget *parent)
    : QDialog(parent), m_all(all), m_models(models) {
    setObjectName(QStringLiteral("fModel"));
    setWindowTitle(QStringLiteral("Model Information"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto selector = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(170);
        SetTag(box, -2);
        return box;
    };
    Label1 = label("Label1", QStringLiteral("Model Type:"));
    Label2 = label("Label2", QStringLiteral("Band:"));
    cbCopmut = selector("cbCopmut");
    cbPd = selector("cbPd");

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setVerticalSpacing(10);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(cbCopmut, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(cbPd, 1, 1);
    layout->addLayout(AddOkCancel(this, &btnOk, &btnCancel), 2, 0, 1, 2);
    FixSizeAtLeast(this, layout, QSize(302, 135));

    connect(cbCopmut, &QComboBox::currentTextChanged, this, &TfModel::cbCopmutChange);
    connect(btnOk, &QPushButton::clicked, this, &TfModel::btnOkClick);
}

void TfModel::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfModel::FormShow() {
    ApplyCurrentLanguage(this, m_all, false);
    QStringList names;
    m_models.FillModelNames(names);
    {
        // The band list is filled once below, after the model is chosen.
        const QSignalBlocker blocker(cbCopmut);
        cbCopmut->addItems(names);
        // Without the blocker, addItems would select entry 0 and fire cbCopmutChange for it, and
        // the selection here would fire it again.
        selectOrFirst(cbCopmut, m_all.ModelName);
    }
    cbCopmutChange();
    // Example: if the band in use is not among the chosen model's bands, entry 0 is picked here,
    // replacing the default band that cbCopmutChange selected.
    selectOrFirst(cbPd, m_all.BandText);
    // Reset so that only an OK pressed after this show counts.
    Accepted = false;
}

TfModel::ModelChoice TfModel::Choice() const {
    return {cbCopmut->currentText(), cbPd->currentText()};
}

void TfModel::cbCopmutChange() {
    cbPd->clear();
    const RadioModel *model = m_models.FindModelByName(cbCopmut->currentText());
    // An unknown name, or an empty model list, leaves the band list empty.
    if (!model)
        return;
    cbPd->addItems(model->Bands);
    selectOrFirst(cbPd, model->DefaultBand);
}

void TfModel::btnOkClick() {
    Accepted = true;
    accept();
}
