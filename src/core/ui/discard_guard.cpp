/*
 * Runs leave at once when there is nothing to lose. Otherwise it asks in a dialog with a
 * danger-coloured Discard button and runs leave only if the user confirms; leave is moved into the
 * dialog's callback.
 */
#include "core/ui/discard_guard.h"
#include "core/theme/app_theme.h"

#include "core/ui/confirm_dialog.h"

#include <QColor>

void leaveAfterAsking(QWidget* screen, bool anythingToLose, const QString& what, std::function<void()> leave)
{
    if (!anythingToLose) {
        leave();
        return;
    }
    ConfirmDialog::ask(screen, QStringLiteral("Discard %1?").arg(what),
                       QStringLiteral("The items you added will be lost."), QStringLiteral("Discard"),
                       AppTheme::active().accents.danger, [leave = std::move(leave)](bool yes) {
                           if (yes)
                               leave();
                       });
}
