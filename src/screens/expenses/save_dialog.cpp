/*
 * Builds the shared frame of the expense form dialogs: a title, a fields layout for subclasses,
 * and Cancel and Save buttons. It runs one save at a time. runSave switches the buttons to the
 * saving state, calls the subclass's write, and then either accepts the dialog or re-enables it
 * and shows a message bar. reject does nothing while a save runs.
 */
#include "screens/expenses/save_dialog.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/busy_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SaveDialog::SaveDialog(const QString& title, const QString& objectName, const QString& saveButtonName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setProperty("role", "dialogTitle");
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(heading);
    fields = new QVBoxLayout;
    fields->setSpacing(12);
    column->addLayout(fields);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    // With autoDefault off, focusing Cancel does not make it the default button, so Enter stays
    // with Save.
    cancel->setAutoDefault(false);
    save = new BusyButton(QStringLiteral("Save"), this);
    save->setObjectName(saveButtonName);
    save->setDefault(true);
    save->setMinimumWidth(96);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogFrame::scrollBody(this);
}

void SaveDialog::runSave(const std::function<QFuture<void>()>& write)
{
    if (saving)
        return;
    // Set before write() is called, so the guard above already holds while the write starts.
    setSaving(true);
    QFuture<void> running;
    try {
        // A throw from write() becomes a failed future, so the failure branch below resets the
        // dialog just as for a write that fails later.
        running = write();
    } catch (...) {
        running = failedFuture<void>(std::current_exception());
    }
    whenReady(
        this, running, [this] { accept(); },
        [this](const QString& message) {
            setSaving(false);
            MessageBar::show(this, QStringLiteral("Save failed: ") + message);
        });
}

void SaveDialog::setSaving(bool on)
{
    saving = on;
    save->setBusy(on);
    save->setEnabled(!on);
    cancel->setEnabled(!on);
}

void SaveDialog::reject()
{
    // The write goes on whatever the dialog does: it closes when that is done.
    if (!saving)
        QDialog::reject();
}
