/*
 * Builds a modal dialog with one time field and Cancel and OK buttons. pick() opens it without
 * blocking, makes it delete itself on close and reports the chosen time through a callback. time()
 * returns the field's value with seconds and milliseconds dropped.
 */
#include "screens/followup/time_pick_dialog.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TimePickDialog::TimePickDialog(QTime time, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("timePickDialog"));
    setWindowTitle(QStringLiteral("Time"));
    setAccessibleName(QStringLiteral("Time"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 12);
    column->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Time"), this);
    heading->setProperty("role", "dialogTitle");
    column->addWidget(heading);
    field_ = new QTimeEdit(time, this);
    field_->setObjectName(QStringLiteral("timeField"));
    field_->setAccessibleName(QStringLiteral("Time"));
    // A fixed US English locale keeps the AM/PM marker of the hh:mm AP format the same whatever
    // the system locale is.
    field_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    field_->setDisplayFormat(QStringLiteral("hh:mm AP"));
    field_->setMinimumWidth(200);
    column->addWidget(field_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setProperty("variant", "text");
    // As the default button, OK takes an Enter pressed in the time field, so Enter accepts the
    // dialog.
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    field_->setFocus();
}

TimePickDialog* TimePickDialog::pick(QWidget* parent, QTime time, std::function<void(QTime)> picked)
{
    auto* dialog = new TimePickDialog(time, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The guard becomes null if parent is destroyed before OK is pressed. The callback is then
    // skipped, because picked may refer to that parent.
    QPointer<QWidget> guard(parent);
    // The dialog is the connection's context, so the connection ends when the dialog is deleted.
    connect(dialog, &QDialog::accepted, dialog, [guard, dialog, picked = std::move(picked)] {
        if (guard)
            picked(dialog->time());
    });
    // open() returns at once, unlike exec(). The returned pointer is valid only until the dialog
    // closes and deletes itself.
    dialog->open();
    return dialog;
}

QTime TimePickDialog::time() const
{
    const QTime t = field_->time();
    // Rebuilding the time from hour and minute drops the rest: a field showing 09:30:45 gives
    // 09:30.
    return QTime(t.hour(), t.minute());
}
