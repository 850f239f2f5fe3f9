#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "core/state/provider.h"

class FeedbackProviders;
class FormField;
class LinkOpener;
class ProviderScope;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QUrl;

// "Feedback & Suggestions": a form whose message is handed to the person's mail program as a
// "mailto:" link to the feedback address. Nothing is sent by the program itself.
class FeedbackScreen : public QWidget {
    Q_OBJECT
public:
    explicit FeedbackScreen(ProviderScope& scope, QWidget* parent = nullptr);
    ~FeedbackScreen() override;

    // Test seam; the screen owns the desktop's opener.
    void setLinkOpener(LinkOpener* opener);

    bool isSending() const { return sending; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPanel(QWidget* parent);
    QWidget* buildForm(QWidget* parent);
    void showAddress();
    void send();
    bool openMail(const QUrl& url);
    void resetForm();
    void setSending(bool value);

    FeedbackProviders& providers;
    std::unique_ptr<LinkOpener> ownOpener;
    LinkOpener* opener = nullptr;
    Observer addressObserver;
    QString address;
    bool sending = false;

    class TopBar* titleBar = nullptr;
    FormField* nameField = nullptr;
    FormField* emailField = nullptr;
    FormField* feedbackField = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLineEdit* emailEdit = nullptr;
    QLineEdit* contactEdit = nullptr;
    QPlainTextEdit* feedbackEdit = nullptr;
    QPushButton* sendButton = nullptr;
    QLabel* addressLine = nullptr;
};
