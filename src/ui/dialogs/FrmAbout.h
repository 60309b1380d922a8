#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QWidget;
class AppState;

// The about window: the program's description texts, all from the language file (the labels
// are placeholders "1" to "9" until then). A click anywhere but on the memo or the icon closes
// it.
class TfFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfFrmAbout(const AppState &all, QWidget *parent = nullptr);

    QLabel *ImApp = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label9 = nullptr;
    // Hidden: its labels only carry the memo lines through the language file.
    QWidget *Panel1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void FormShow();

    const AppState &m_all;
    bool m_shown = false;
};
