/*
 * A labelled date button with an error line beneath it. Pressing it opens CalendarDateDialog, and
 * a chosen day goes through setDate, which redraws the text and accessible name, before picked is
 * emitted.
 */
#include "ui/kit/date_field.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/form_fields.h"

#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

DateField::DateField(const QString& label, const QString& objectName, QDate date, QWidget* parent)
    : QWidget(parent)
    , label(label)
    , name(objectName)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    button_ = FormFields::boxButton(objectName, QStringLiteral("calendar_today"), this);
    error_ = FormFields::errorLine(objectName + QStringLiteral("Error"), this);
    column->addWidget(FormFields::labelled(label, button_, this, error_));
    connect(button_, &QPushButton::clicked, this, &DateField::pick);
    setFocusProxy(button_);
    setDate(date);
}

void DateField::setDate(QDate date)
{
    date_ = date;
    // A fixed US English locale keeps month abbreviations the same whatever the system locale; an
    // invalid date formats to an empty string.
    button_->setText(QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("dd MMM yyyy")));
    button_->setAccessibleName(label + QStringLiteral(": ") + button_->text());
    // An invalid date leaves any shown error in place.
    if (date.isValid())
        setError({});
}

void DateField::setError(const QString& message)
{
    FormFields::showError(error_, message);
    AppTheme::setError(button_, !message.isEmpty());
}

void DateField::pick()
{
    // The callback runs only for a chosen day, so cancelling leaves date_, the text and the error
    // untouched.
    CalendarDateDialog::pick(this, label, name, {QDate(2020, 1, 1), QDate(2035, 1, 1)}, date_, [this](QDate day) {
        setDate(day);
        emit picked(day);
    });
}
