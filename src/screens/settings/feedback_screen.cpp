/*
 * Lets a person write feedback and hands it to the mail program as a mailto link addressed to the
 * address from feedbackEmailProvider. The screen builds an info panel and a form in a centred
 * scroll column. showAddress keeps the address, the line under the button and the button's enabled
 * state in step with the provider. send validates the fields through FeedbackMail and opens the
 * link through the LinkOpener. On success the form empties once the message bar is gone; on
 * failure the bar offers to copy the address. The opener is the screen's own desktop opener unless
 * setLinkOpener hands in another.
 */
#include "screens/settings/feedback_screen.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/state/operation_error.h"
#include "core/theme/app_theme.h"
#include "core/ui/message_bar.h"
#include "services/feedback_mail.h"
#include "platform/link_opener.h"
#include "providers/feedback_providers.h"
#include "providers/provider_scope.h"
#include "core/ui/material_icon.h"
#include "core/ui/form_field.h"
#include "screens/settings/settings_card.h"
#include "core/ui/top_bar.h"

namespace {

// Panel colours for the light theme; buildPanel uses the scheme's container colours on the dark
// theme.
const QColor& panelFill = AppTheme::active().accents.infoTint;
const QColor& panelBlue = AppTheme::active().accents.brand;
constexpr int formMaxWidth = 640;
// Visible lines of the feedback box. Its height is line spacing times this plus 40, so 6 lines at
// 20 px give 160 px.
constexpr int feedbackLines = 6;

} // namespace

FeedbackScreen::FeedbackScreen(ProviderScope& scope, QWidget* parent)
    : QWidget(parent)
    , providers(scope.extension<FeedbackProviders>())
    , ownOpener(std::make_unique<DesktopLinkOpener>())
{
    setObjectName(QStringLiteral("feedbackScreen"));
    // opener starts on the owned desktop opener, so send always has one to call.
    opener = ownOpener.get();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titleBar = new TopBar(QStringLiteral("Feedback & Suggestions"), this);
    layout->addWidget(titleBar);

    QVBoxLayout* columnLayout = nullptr;
    // makeCentredScroll hands back the column's layout through the out-parameter; the column
    // widget is taken from that layout's parent.
    QScrollArea* scroll = makeCentredScroll(QStringLiteral("feedbackScroll"), formMaxWidth, &columnLayout);
    columnLayout->setSpacing(20);
    QWidget* column = columnLayout->parentWidget();
    columnLayout->addWidget(buildPanel(column));
    columnLayout->addWidget(buildForm(column));
    columnLayout->addStretch(1);
    layout->addWidget(scroll, 1);

    // showAddress uses sendButton and addressLine, so the form has to be built before the first
    // call.
    addressObserver = providers.feedbackEmailProvider().observe(this, [this] { showAddress(); });
    showAddress();
}

FeedbackScreen::~FeedbackScreen() = default;

void FeedbackScreen::setLinkOpener(LinkOpener* newOpener)
{
    // Null goes back to the owned desktop opener. An opener handed in is not owned by the screen.
    opener = newOpener ? newOpener : ownOpener.get();
}

void FeedbackScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show puts focus on the name field.
    nameEdit->setFocus();
}

QWidget* FeedbackScreen::buildPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("feedbackPanel"));
    // The light blue panel; on the dark theme the scheme's container colours keep it from glaring.
    const ThemeData& theme = AppTheme::active();
    const QColor fill = theme.dark ? theme.colors.primaryContainer : panelFill;
    const QColor ink = theme.dark ? theme.colors.onPrimaryContainer : panelBlue;
    panel->setStyleSheet(
        QStringLiteral("#feedbackPanel { background: %1; border-radius: 12px; } #feedbackPanel QLabel { color: %2; }")
            .arg(fill.name(), ink.name()));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    auto* icon = new QLabel(panel);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("feedback"), MaterialIcon::Variant::Filled, 40, ink,
                                         devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(QStringLiteral("We value your feedback!"), panel);
    QFont headingFont = AppTheme::active().font(TextStyle::TitleLarge);
    headingFont.setWeight(QFont::Bold);
    heading->setFont(headingFont);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* line = new QLabel(
        QStringLiteral("Share your suggestions, bug reports, or ideas to help us improve Kestova."), panel);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    return panel;
}

QWidget* FeedbackScreen::buildForm(QWidget* parent)
{
    auto* form = new QWidget(parent);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // Each hint tells the input method which keyboard suits the field.
    nameEdit = makeFormLineEdit("feedbackNameField", Qt::ImhNone);
    nameField = new FormField(QStringLiteral("Your Name *"), nameEdit, form);
    emailEdit = makeFormLineEdit("feedbackEmailField", Qt::ImhEmailCharactersOnly);
    emailField = new FormField(QStringLiteral("Email Address *"), emailEdit, form);
    contactEdit = makeFormLineEdit("feedbackContactField", Qt::ImhDialableCharactersOnly);
    // No FormField pointer is kept for the contact number, since validation sets no error on it.
    feedbackEdit = new QPlainTextEdit;
    feedbackEdit->setObjectName(QStringLiteral("feedbackTextField"));
    feedbackEdit->setPlaceholderText(QStringLiteral("Describe your feedback, bug report, or feature request..."));
    // Tab moves focus instead of typing a tab character.
    feedbackEdit->setTabChangesFocus(true);
    feedbackEdit->setFixedHeight(feedbackEdit->fontMetrics().lineSpacing() * feedbackLines + 40);
    feedbackField = new FormField(QStringLiteral("Feedback / Suggestion *"), feedbackEdit, form);
    column->addWidget(nameField);
    column->addWidget(emailField);
    column->addWidget(new FormField(QStringLiteral("Contact Number"), contactEdit, form));
    column->addWidget(feedbackField);

    sendButton = new QPushButton(QStringLiteral("Send Feedback"), form);
    sendButton->setObjectName(QStringLiteral("sendFeedbackButton"));
    sendButton->setIcon(MaterialIcon::icon(QStringLiteral("send"), MaterialIcon::Variant::Filled, 18, AppTheme::active().accents.onAccent));
    sendButton->setMinimumHeight(48);
    column->addWidget(sendButton);
    connect(sendButton, &QPushButton::clicked, this, &FeedbackScreen::send);

    addressLine = makeSecondaryLine(QString(), form);
    addressLine->setObjectName(QStringLiteral("feedbackAddressLine"));
    addressLine->setAlignment(Qt::AlignCenter);
    // Plain text, so the address from the provider is never read as markup.
    addressLine->setTextFormat(Qt::PlainText);
    column->addWidget(addressLine);
    return form;
}

void FeedbackScreen::showAddress()
{
    const auto& state = providers.feedbackEmailProvider().state();
    // A missing value counts as no address, which disables sending.
    address = state.value ? *state.value : QString();
    if (state.isLoading())
        addressLine->clear();
    else if (address.isEmpty())
        addressLine->setText(QStringLiteral("No feedback address is set."));
    else
        addressLine->setText(QStringLiteral("Your feedback will be sent to ") + address);
    // A failed read is only logged; the line shows the no-address text unless the state still
    // carries a value.
    if (state.isFailed())
        qWarning() << "Reading the feedback address failed:" << state.error;
    // Enabled only with an address and no send in progress; setSending applies the same rule.
    sendButton->setEnabled(!sending && !address.isEmpty());
}

void FeedbackScreen::send()
{
    if (sending || address.isEmpty())
        return;
    const FeedbackMail::Fields fields{nameEdit->text(), emailEdit->text(), contactEdit->text(),
                                      feedbackEdit->toPlainText()};
    const FeedbackMail::Problems problems = FeedbackMail::validate(fields);
    nameField->setError(problems.name);
    emailField->setError(problems.email);
    feedbackField->setError(problems.feedback);
    // Focus goes to the first field in form order that has a problem: a valid name with a bad
    // email focuses the email field.
    if (!problems.ok()) {
        if (!problems.name.isEmpty())
            nameEdit->setFocus();
        else if (!problems.email.isEmpty())
            emailEdit->setFocus();
        else
            feedbackEdit->setFocus();
        return;
    }

    // The button reads "Opening..." and is disabled for the call to the opener, which returns
    // before setSending(false) restores it.
    setSending(true);
    // Copied so the "Copy Email" action keeps the address this send used.
    const QString to = address;
    const bool opened = openMail(FeedbackMail::mailtoUrl(to, fields));
    setSending(false);

    if (opened) {
        MessageBar* bar = MessageBar::show(
            this, QStringLiteral("Email app opened. Please send the email to submit your feedback."), 4000);
        // The form empties once the bar has gone.
        connect(bar, &QObject::destroyed, this, &FeedbackScreen::resetForm);
        return;
    }
    // When the mail program could not be opened, the bar stays until dismissed and the form keeps
    // its text.
    MessageBar* bar = MessageBar::show(this, QStringLiteral("Could not open email app. Please email us directly."),
                                       MessageBar::untilDismissed);
    bar->setAction(QStringLiteral("Copy Email"), [to] { QGuiApplication::clipboard()->setText(to); });
}

bool FeedbackScreen::openMail(const QUrl& url)
{
    // Any error of the opener counts as no mail program.
    try {
        // open is called only when canOpen answers true; false from either counts as failure.
        return opener->canOpen(url) && opener->open(url);
    } catch (...) {
        // errorMessage turns the caught exception into text for the log.
        qWarning() << "Opening the mail program failed:" << errorMessage(std::current_exception());
        return false;
    }
}

void FeedbackScreen::resetForm()
{
    for (QLineEdit* edit : {nameEdit, emailEdit, contactEdit})
        edit->clear();
    feedbackEdit->clear();
    // Errors are cleared together with the text, so the empty form shows no stale messages.
    for (FormField* field : {nameField, emailField, feedbackField})
        field->setError(QString());
}

void FeedbackScreen::setSending(bool value)
{
    sending = value;
    sendButton->setText(sending ? QStringLiteral("Opening...") : QStringLiteral("Send Feedback"));
    sendButton->setAccessibleName(sendButton->text());
    // The same enable rule as showAddress, so ending a send re-enables the button only if an
    // address is known.
    sendButton->setEnabled(!sending && !address.isEmpty());
}
