/*
 * Builds the rating prompt and turns its answer into a future. Each button stores its choice and
 * accepts the dialog. ask() opens the dialog without blocking and deletes it on close. A shared
 * promise is fulfilled from the finished signal or from the dialog's destruction, whichever comes
 * first, so the future ends with one result.
 */
#include "platform/review_prompt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

ReviewPromptDialog::ReviewPromptDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("reviewPromptDialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Enjoying Kestova?"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Enjoying Kestova?"), this);
    title->setObjectName(QStringLiteral("reviewPromptTitle"));
    title->setProperty("role", "dialogTitle");
    column->addWidget(title);
    auto* text = new QLabel(QStringLiteral("If you find Kestova useful, please take a moment to rate us. It helps us grow!"), this);
    text->setObjectName(QStringLiteral("reviewPromptText"));
    text->setWordWrap(true);
    column->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto addButton = [&](const QString& label, const QString& name, ReviewChoice choice, bool emphasised) {
        auto* button = new QPushButton(label, this);
        button->setObjectName(name);
        if (!emphasised)
            button->setProperty("variant", "text");
        // Auto-default is off so that focus landing on Never or Later does not make Return pick
        // them; only Rate Now, the default, answers Return.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        buttons->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("Never"), QStringLiteral("reviewNeverButton"), ReviewChoice::Never, false);
    addButton(QStringLiteral("Later"), QStringLiteral("reviewLaterButton"), ReviewChoice::Later, false);
    addButton(QStringLiteral("Rate Now"), QStringLiteral("reviewRateNowButton"), ReviewChoice::RateNow, true)
        ->setDefault(true);
    column->addLayout(buttons);
    setMinimumWidth(420);
}

void ReviewPromptDialog::choose(ReviewChoice choice)
{
    // The choice is stored before accept(), because accept() emits finished and the handler in
    // ask() reads choice() there.
    choice_ = choice;
    accept();
}

bool DialogReviewPrompt::canShowOver(QObject* context)
{
    // A context that is not a widget, or a hidden one, is refused; ask() parents the dialog to
    // that widget.
    auto* widget = qobject_cast<QWidget*>(context);
    return widget && widget->isVisible();
}

QFuture<ReviewChoice> DialogReviewPrompt::ask(QObject* context)
{
    // The promise is shared because both handlers below outlive this call and must reach the same
    // promise.
    auto promise = std::make_shared<QPromise<ReviewChoice>>();
    QFuture<ReviewChoice> result = promise->future();
    promise->start();
    auto* dialog = new ReviewPromptDialog(qobject_cast<QWidget*>(context));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closing without a button, by Escape or the window's close, still emits finished; choice()
    // then holds Dismissed.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, promise] {
        promise->addResult(dialog->choice());
        promise->finish();
    });
    // A dialog destroyed with its screen before any answer counts as dismissed.
    QObject::connect(dialog, &QObject::destroyed, [promise] {
        // This check keeps a second result out when finished has already fulfilled the promise
        // before deletion.
        if (!promise->future().isFinished()) {
            promise->addResult(ReviewChoice::Dismissed);
            promise->finish();
        }
    });
    dialog->open();
    return result;
}
