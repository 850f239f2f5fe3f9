/*
 * Builds a modal yes-or-no dialog with a plain-text body and two text buttons. ask() opens it
 * without blocking and reports the answer through a callback. The constructor wires Cancel to
 * reject and the confirming button to accept. ask() makes the dialog delete itself on close and
 * turns finished() into a bool for the callback, passed on only while the parent is alive.
 */
#include "ui/kit/confirm_dialog.h"

#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(const QString& title, const QString& text, const QString& confirmText,
                             const QColor& confirmColor, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("confirmTitle"));
    heading->setProperty("role", "dialogTitle");
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(heading);
    body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("confirmText"));
    body->setWordWrap(true);
    // Plain text makes markup-like characters in the message show exactly as typed rather than
    // being read as rich text.
    body->setTextFormat(Qt::PlainText);
    body->setMinimumWidth(360);
    // The body's accessible name is fixed to the constructor's text and does not follow later
    // changes to the label.
    body->setAccessibleName(text);
    column->addWidget(body);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    confirm = new QPushButton(confirmText, this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setProperty("variant", "text");
    // A dark red reads at about 2.3:1 on the dark dialog: the theme lightens it until it reads.
    const QColor ink = AppTheme::readableOn(confirmColor, AppTheme::active().dialogBackground);
    // A widget-level style sheet overrides the themed button text colour for this one button;
    // name() gives the colour as #rrggbb.
    confirm->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; }").arg(ink.name()));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    // The safe answer has the focus: Enter alone never deletes.
    cancel->setDefault(true);
    cancel->setFocus();
}

QString ConfirmDialog::text() const
{
    return body->text();
}

ConfirmDialog* ConfirmDialog::ask(QWidget* parent, const QString& title, const QString& text,
                                  const QString& confirmText, const QColor& confirmColor,
                                  std::function<void(bool)> answer)
{
    auto* dialog = new ConfirmDialog(title, text, confirmText, confirmColor, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The guard turns null if parent is destroyed while the dialog is open, and the answer is then
    // dropped.
    QPointer<QWidget> guard(parent);
    connect(dialog, &QDialog::finished, dialog, [guard, answer = std::move(answer)](int result) {
        // Escape and the window's close control end the dialog as Rejected, so only the confirming
        // button produces true.
        if (guard)
            answer(result == QDialog::Accepted);
    });
    // open() shows the window-modal dialog and returns at once, so the caller continues before any
    // answer exists.
    dialog->open();
    return dialog;
}
