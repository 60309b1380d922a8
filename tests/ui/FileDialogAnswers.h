#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Answers the program's file dialogs in turn: a path chooses it, an empty text cancels.
class FileDialogAnswers : public QObject {
public:
    explicit FileDialogAnswers(QStringList answers) : m_answers(std::move(answers)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &FileDialogAnswers::poll);
        m_timer.start();
    }
    QStringList seen;    // object names of the dialogs answered
    QStringList folders; // the folder each of them showed when it came up

private:
    void poll() {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog != m_current) {
            m_current = dialog;
            seen << dialog->objectName();
            folders << dialog->directory().absolutePath();
            m_answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        }
        if (m_answer.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed as the user would; tried again on the next tick while the dialog is still
        // busy loading its folder.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(m_answer);
        else
            dialog->selectFile(m_answer);
        static_cast<QDialog *>(dialog)->accept(); // runs the file dialog's own checks
    }
    QStringList m_answers;
    QTimer m_timer;
    QPointer<QFileDialog> m_current;
    QString m_answer;
};
