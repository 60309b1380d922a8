/*
 * Routes every message box to one process-wide presenter, set with SetMsgBoxPresenter and read
 * atomically, and prints to stderr while none is set.
 */
#include "lang/MsgBox.h"

#include <QAtomicPointer>

#include <cstdio>

namespace {

StderrPresenter g_stderrPresenter;
// Null until a presenter is set; the swap returns the one before, so a caller can put it back.
QAtomicPointer<MsgBoxPresenter> g_presenter;

bool isShownKind(int kind) {
    return kind == MsgBoxKind::Info || kind == MsgBoxKind::YesNo || kind == MsgBoxKind::RetryCancel;
}

} // namespace

// Prints "caption: text" and answers a question with the choice that does not go on: No or Cancel.
int StderrPresenter::present(const QString &caption, const QString &text, int kind) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    switch (kind) {
    case MsgBoxKind::YesNo:
        return MsgBoxResult::No;
    case MsgBoxKind::RetryCancel:
        return MsgBoxResult::Cancel;
    default:
        return MsgBoxResult::Ok;
    }
}

MsgBoxPresenter *SetMsgBoxPresenter(MsgBoxPresenter *presenter) {
    return g_presenter.fetchAndStoreOrdered(presenter);
}

int ShowMsgBox(const QString &caption, const QString &text, int kind) {
    // Kinds other than Info, YesNo and RetryCancel return Ok and reach no presenter.
    if (!isShownKind(kind))
        return MsgBoxResult::Ok;
    // The acquire load pairs with the ordered swap, so a presenter set on another thread is seen
    // fully built.
    MsgBoxPresenter *presenter = g_presenter.loadAcquire();
    if (!presenter)
        presenter = &g_stderrPresenter;
    return presenter->present(caption, text, kind);
}

void ShowErrorBox(const QString &text) {
    ShowMsgBox(QStringLiteral("RVK-48"), text, MsgBoxKind::Info);
}

void ReportConversionError(const QString &text) {
    ShowErrorBox(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}
