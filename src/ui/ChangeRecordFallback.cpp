#include "ui/MainFrm.h"

#include "app/AppState.h"
#include "app/Maindb.h"

// Until changes are recorded for undo, a recorded change is simply made.
void TfMainFrm::ChangeRecord(const QString &undoTextKey, const std::function<void()> &change) {
    Q_UNUSED(undoTextKey);
    change();
    m_db.All->Modified = true;
    RefreshStatus();
}
