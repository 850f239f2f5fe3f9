#pragma once

#include "services/cloud/google_sign_in.h"

#include <QDialog>
#include <QPointer>

// "Waiting for Google sign-in in your browser…" with "Cancel"; Cancel, Escape and closing the
// dialog all end the sign-in.
class GoogleSignInWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit GoogleSignInWaitDialog(QWidget* parent = nullptr);
};

// The waiting dialog as a sign-in prompt, over the active window.
class DialogWaitPrompt : public SignInWaitPrompt {
public:
    ~DialogWaitPrompt() override;
    void open(std::function<void()> onCancel) override;
    void close() override;

private:
    QPointer<GoogleSignInWaitDialog> dialog_;
};
