#pragma once

#include "app/MsgBox.h"

#include <QObject>

// Shows message boxes as QMessageBox on the window thread. A request from another thread is
// carried to the window thread and the caller waits there for the answer.
class QtMessageBoxPresenter : public QObject, public MsgBoxPresenter {
    Q_OBJECT
public:
    explicit QtMessageBoxPresenter(QObject *parent = nullptr);
    int present(const MsgKey &key, const QString &caption, const QString &text, int kind) override;
    int presentDetailed(const MsgKey &key, const QString &caption, const QString &text,
                        const QString &details, int kind) override;
    void note(const MsgKey &key, const QString &text) override;

signals:
    // A note for the status bar of the main window.
    void noted(const QString &text);

private:
    int presentHere(const QString &caption, const QString &text, const QString &details, int kind);
};
