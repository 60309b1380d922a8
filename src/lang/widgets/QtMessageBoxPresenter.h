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

private:
    int presentHere(const QString &caption, const QString &text, const QString &details, int kind);
};
