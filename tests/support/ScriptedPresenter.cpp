/*
 * Records every message box the application asks for and answers it from a queue of scripted
 * answers. The constructor installs this object as the presenter and keeps the one it replaced;
 * the destructor puts that one back. Because of this, instances nest like a stack and should end
 * in reverse order of creation. Both box entry points go through record. One mutex guards every
 * list, so the getters return copies.
 */
#include "support/ScriptedPresenter.h"

#include <QStringList>

ScriptedPresenter::ScriptedPresenter() : m_previous(SetMsgBoxPresenter(this)) {}

ScriptedPresenter::~ScriptedPresenter() {
    SetMsgBoxPresenter(m_previous);
}

int ScriptedPresenter::present(const MsgKey &key, const QString &caption, const QString &text,
                               int kind) {
    return record({caption, text, kind, QString(), key});
}

int ScriptedPresenter::presentDetailed(const MsgKey &key, const QString &caption,
                                       const QString &text, const QString &details, int kind) {
    return record({caption, text, kind, details, key});
}

// The answer comes from the script if any remain, else from the default answer if it is set
// (nonzero), else from UnaskedAnswer(kind). With script({6}) and two boxes, the first gets 6 and
// the second gets the fallback. The hook is copied under the lock and called after the lock is
// released. A hook that shows another box or reads calls() therefore does not lock the
// non-recursive mutex twice.
int ScriptedPresenter::record(const Call &call) {
    const int kind = call.kind;
    std::function<void(const Call &)> hook;
    int answer = 0;
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append(call);
        hook = m_hook;
        if (!m_answers.isEmpty())
            answer = m_answers.takeFirst();
        else if (m_defaultAnswer != 0)
            answer = m_defaultAnswer;
        else
            answer = UnaskedAnswer(kind);
    }
    if (hook)
        hook(call);
    return answer;
}

// Replaces any answers still queued rather than adding to them.
void ScriptedPresenter::script(const QList<int> &answers) {
    QMutexLocker lock(&m_mutex);
    m_answers = answers;
}

// Zero means unset and restores the per-kind fallback in record.
void ScriptedPresenter::setDefaultAnswer(int answer) {
    QMutexLocker lock(&m_mutex);
    m_defaultAnswer = answer;
}

void ScriptedPresenter::setHook(std::function<void(const Call &)> hook) {
    QMutexLocker lock(&m_mutex);
    m_hook = std::move(hook);
}

QList<ScriptedPresenter::Call> ScriptedPresenter::calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList ScriptedPresenter::texts() const {
    QStringList texts;
    for (const Call &call : calls())
        texts.append(call.text);
    return texts;
}

QStringList ScriptedPresenter::keys() const {
    QStringList keys;
    for (const Call &call : calls())
        keys.append(call.key.name);
    return keys;
}

void ScriptedPresenter::note(const MsgKey &key, const QString &text) {
    const QMutexLocker lock(&m_mutex);
    m_notes << key.name + QStringLiteral(": ") + text;
}

QStringList ScriptedPresenter::notes() const {
    const QMutexLocker lock(&m_mutex);
    return m_notes;
}

// Only the recorded boxes and notes are dropped; the script, the default answer and the hook stay
// as they are.
void ScriptedPresenter::clear() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
    m_notes.clear();
}
