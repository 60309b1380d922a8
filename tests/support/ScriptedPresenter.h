#pragma once

#include "app/MsgBox.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <functional>

// A message-box presenter for tests: records every box and answers from a script. Installs
// itself on construction and restores the previous presenter on destruction. Safe to call from
// any thread.
class ScriptedPresenter : public MsgBoxPresenter {
public:
    struct Call {
        QString caption;
        QString text;
        int kind = 0;
        QString details; // what the box keeps behind its Details button
        MsgKey key;
    };

    ScriptedPresenter();
    ~ScriptedPresenter() override;

    int present(const MsgKey &key, const QString &caption, const QString &text, int kind) override;
    int presentDetailed(const MsgKey &key, const QString &caption, const QString &text,
                        const QString &details, int kind) override;
    void note(const MsgKey &key, const QString &text) override;
    // The notes, as "key: text", in order; kept apart from the boxes.
    QStringList notes() const;

    // Answers given in order; when the script runs out the default answer applies.
    void script(const QList<int> &answers);
    // The answer when the script is empty (OK for kind 1, No for 2, Cancel for 22 unless set).
    void setDefaultAnswer(int answer);
    // Called on every box before answering (on the calling thread).
    void setHook(std::function<void(const Call &)> hook);

    QList<Call> calls() const;
    QStringList texts() const;
    // The key names of the boxes, in order.
    QStringList keys() const;
    void clear();

private:
    int record(const Call &call);

    mutable QMutex m_mutex;
    QList<Call> m_calls;
    QStringList m_notes;
    QList<int> m_answers;
    int m_defaultAnswer = 0;
    std::function<void(const Call &)> m_hook;
    MsgBoxPresenter *m_previous = nullptr;
};
