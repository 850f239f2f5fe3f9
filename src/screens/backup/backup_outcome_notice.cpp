/*
 * Keeps one notice per navigator and BackupOperations that shows how an action ended in the
 * message bar, unless the backup screen is the current route. follow looks for an existing notice
 * for the same operations among the navigator's direct children. BackupScreen can therefore call
 * it on every visit without stacking listeners.
 */
#include "screens/backup/backup_outcome_notice.h"

#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "screens/backup/backup_screen.h"
#include "services/backup/backup_operations.h"

BackupOutcomeNotice* BackupOutcomeNotice::follow(BackupOperations& operations, Navigator& navigator)
{
    // Direct children suffice: the constructor parents every notice to the navigator.
    for (auto* notice : navigator.findChildren<BackupOutcomeNotice*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (notice->operations == &operations)
            return notice;
    }
    return new BackupOutcomeNotice(operations, navigator);
}

BackupOutcomeNotice::BackupOutcomeNotice(BackupOperations& operations, Navigator& navigator)
    : QObject(&navigator)
    , operations(&operations)
    , navigator(navigator)
{
    connect(&operations, &BackupOperations::actionEnded, this, &BackupOutcomeNotice::tell);
}

void BackupOutcomeNotice::tell()
{
    // The QPointer turns null once the operations object is destroyed, and the notice then stays
    // silent.
    if (!operations || qobject_cast<BackupScreen*>(navigator.currentRoute()))
        return;
    const QString text = operations->statusText();
    // The restart prompt, which cannot be missed, says that a restore went through.
    if (text.isEmpty() || (operations->restored() && !operations->statusIsError()))
        return;
    // An error stays up for failedMs, any other outcome for doneMs.
    MessageBar::show(&navigator, text, operations->statusIsError() ? failedMs : doneMs);
}
