#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class AppState;
class RadioModelList;

// The modal "Model Information" dialog: picks a model of the catalogue and one of its bands.
// It changes nothing itself; the opener reads Accepted and Choice() afterwards.
class TfModel : public QDialog {
    Q_OBJECT
public:
    TfModel(const AppState &all, const RadioModelList &models, QWidget *parent = nullptr);

    struct ModelChoice {
        QString modelName;
        QString bandText;
    };
    // The model and band selected now (when Accepted, the ones the user chose).
    ModelChoice Choice() const;

    bool Accepted = false;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cbCopmut = nullptr;
    QComboBox *cbPd = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void cbCopmutChange();
    void btnOkClick();

    const AppState &m_all;
    const RadioModelList &m_models;
    bool m_shown = false;
};
