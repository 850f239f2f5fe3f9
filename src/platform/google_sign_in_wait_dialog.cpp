/*
 * A modal "waiting for browser sign-in" dialog and the prompt that shows it: open() puts a
 * self-deleting dialog over the active window and calls onCancel when it is rejected, while
 * close() dismisses it without calling onCancel.
 */
#include "platform/google_sign_in_wait_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GoogleSignInWaitDialog::GoogleSignInWaitDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("googleSignInWaitDialog");
    setWindowTitle("Google sign-in");
    setModal(true);
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* text = new QLabel(QStringLiteral("Waiting for Google sign-in in your browser…"), this);
    text->setObjectName("signInWaitText");
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("signInCancelButton");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    cancel->setFocus();
}

DialogWaitPrompt::~DialogWaitPrompt()
{
    close();
}

void DialogWaitPrompt::open(std::function<void()> onCancel)
{
    dialog_ = new GoogleSignInWaitDialog(QApplication::activeWindow());
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    // Rejection covers the Cancel button, Escape and closing the window, so each ends in onCancel.
    QObject::connect(dialog_, &QDialog::rejected, dialog_, [onCancel = std::move(onCancel)] { onCancel(); });
    dialog_->open();
}

void DialogWaitPrompt::close()
{
    if (!dialog_)
        return;
    // Closed by the sign-in itself: no cancel.
    dialog_->disconnect();
    dialog_->accept();
    dialog_ = nullptr;
}
