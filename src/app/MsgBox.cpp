/*
 * Sends every message box, note and error through one installable presenter. The presenter is kept
 * in an atomic pointer, and the stderr printer stands in while none is installed. Kinds other than
 * the five listed in isShownKind are not shown and answer OK.
 */
#include "app/MsgBox.h"

#include <QAtomicPointer>

#include <cstdio>

namespace {

// The fallback presenter, used while the installed pointer is null.
StderrPresenter g_stderrPresenter;
// Atomic, so a worker thread can ask for a box while the window thread installs a presenter. It is
// stored with ordered and read with acquire semantics.
QAtomicPointer<MsgBoxPresenter> g_presenter;

bool isShownKind(int kind) {
    return kind == MsgBoxKind::Info || kind == MsgBoxKind::YesNo ||
           kind == MsgBoxKind::YesNoCancel || kind == MsgBoxKind::RetryCancel ||
           kind == MsgBoxKind::Warning;
}

} // namespace

int StderrPresenter::present(const MsgKey &, const QString &caption, const QString &text,
                             int kind) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    // YesNo answers No (7); Info answers Ok (1).
    return UnaskedAnswer(kind);
}

int UnaskedAnswer(int kind) {
    switch (kind) {
    case MsgBoxKind::YesNo:
        return MsgBoxResult::No;
    case MsgBoxKind::YesNoCancel:
    case MsgBoxKind::RetryCancel:
        return MsgBoxResult::Cancel;
    default:
        // Info, Warning and any unknown kind answer Ok.
        return MsgBoxResult::Ok;
    }
}

MsgBoxPresenter *SetMsgBoxPresenter(MsgBoxPresenter *presenter) {
    return g_presenter.fetchAndStoreOrdered(presenter);
}

namespace {

MsgBoxPresenter &presenter() {
    MsgBoxPresenter *installed = g_presenter.loadAcquire();
    // The installed presenter is not owned, so it must outlive its installation.
    return installed ? *installed : g_stderrPresenter;
}

} // namespace

int ShowMsgBox(const MsgKey &key, const QString &caption, const QString &text, int kind) {
    return isShownKind(kind) ? presenter().present(key, caption, text, kind) : MsgBoxResult::Ok;
}

int ShowMsgBox(const MsgKey &key, const QString &caption, const QString &text, int kind,
               const QString &details) {
    if (!isShownKind(kind))
        return MsgBoxResult::Ok;
    // Empty details call present, so presentDetailed is reached only with a real account.
    return details.isEmpty() ? presenter().present(key, caption, text, kind)
                             : presenter().presentDetailed(key, caption, text, details, kind);
}

void ShowNote(const MsgKey &key, const QString &text) {
    // Notes are not filtered by kind.
    presenter().note(key, text);
}

void ShowErrorBox(const MsgKey &key, const QString &text) {
    ShowMsgBox(key, QStringLiteral("RVK-48"), text, MsgBoxKind::Info);
}

void ReportConversionError(const QString &text) {
    // "abc" gives 'abc' is not a valid floating point value, under the key NotANumber.
    ShowErrorBox({QStringLiteral("NotANumber")},
                 QStringLiteral("'%1' is not a valid floating point value").arg(text));
}
