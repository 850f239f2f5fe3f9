/*
 * Shows one follow-up on a RecordDetailPage as a detail card, with an optional "Mark as Completed"
 * button and a comment section. The book's followFollowup is given a callback that reloads. reload
 * marks a read as begun, and show emits reloaded after each read, found or not; the constructor
 * connects reloaded to FollowedRead::arrived. Completing, editing and deleting go through the
 * callbacks passed in, and each is guarded by busy and by a loaded follow-up.
 */
#include "screens/followup/followup_detail_screen.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "providers/provider_scope.h"
#include "providers/followed_read.h"
#include "providers/followup_book.h"
#include "ui/kit/material_icon.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

// Uses the same time format as the comment times, through CommentsSection::timeText.
QString FollowupDetailScreen::timeText(const QDateTime& time)
{
    return CommentsSection::timeText(time);
}

FollowupDetailScreen::FollowupDetailScreen(ProviderScope& scope, Navigator& navigator, QString followupId,
                                           Callbacks callbacks, QWidget* parent)
    : RecordDetailPage(QStringLiteral("Follow-up Details"), QStringLiteral("Follow-up not found"), parent)
    , navigator(navigator)
    , book(scope.extension<FollowupBook>())
    , id(std::move(followupId))
    , callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("followupDetailScreen"));
    connect(this, &RecordDetailPage::editRequested, this, &FollowupDetailScreen::edit);
    connect(this, &RecordDetailPage::deleteRequested, this, &FollowupDetailScreen::confirmDelete);
    // reads must exist before the first reload, because reload calls reads->began().
    reads = book.followFollowup(this, id, [this] { reload(); });
    // Connected before the first reload so the first reloaded also reaches arrived.
    connect(this, &FollowupDetailScreen::reloaded, reads, &FollowedRead::arrived);
    reload();
}

void FollowupDetailScreen::reload()
{
    reads->began();
    // load hands the book's read to show; an empty optional means the follow-up was not found.
    load(book.followup(id), [this](const std::optional<Followup>& read) { show(read); });
}

void FollowupDetailScreen::show(const std::optional<Followup>& read)
{
    // The latest read is kept even when empty, so markCompleted and confirmDelete do nothing while
    // the follow-up is missing.
    followup_ = read;
    if (!read) {
        showNotFound();
        emit reloaded();
        return;
    }
    const Followup& f = *read;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    card = new DetailCard(130, body);
    card->setObjectName(QStringLiteral("followupDetails"));
    card->setAccessibleName(QStringLiteral("Follow-up Details"));
    // A value that could not be read shows as such, for the owner to mend in the editor.
    const auto shown = [&f](const char* column, const QString& text) {
        return UnreadableRows::marks(f, QLatin1String(column)) ? UnreadableText::value() : text;
    };
    card->addRow(QStringLiteral("Title"), shown("title", f.title));
    card->addRow(QStringLiteral("Customer"),
                 shown("customer_name", f.customerName.isEmpty() ? QStringLiteral("Walk-in / Not specified") : f.customerName));
    card->addRow(QStringLiteral("Date & Time"), shown("follow_up_date", timeText(f.followUpDate)));
    // Priority and status are not checked for unreadable marks and show in upper case.
    card->addRow(QStringLiteral("Priority"), toText(f.priority).toUpper());
    card->addRow(QStringLiteral("Status"), toText(f.status).toUpper());
    if (!f.description.isEmpty())
        card->addRow(QStringLiteral("Notes"), f.description);
    column->addWidget(card);
    column->addSpacing(12);

    // Reset on every show so that failed() and the focus step below never reach a button from an
    // earlier read; only a pending follow-up gets a new one.
    completeButton_ = nullptr;
    if (f.status == FollowupStatus::pending) {
        completeButton_ = new QPushButton(QStringLiteral("Mark as Completed"), body);
        completeButton_->setObjectName(QStringLiteral("markCompletedButton"));
        completeButton_->setIcon(MaterialIcon::icon(QStringLiteral("check_circle"), MaterialIcon::Variant::Outlined, 18,
                                                    AppTheme::active().accents.onAccent));
        connect(completeButton_, &QPushButton::clicked, this, &FollowupDetailScreen::markCompleted);
        column->addWidget(completeButton_);
    }
    column->addSpacing(12);

    // The id is copied into the comment callback so it keeps this read's id.
    const QString followupId = f.id;
    comments_ = addComments(
        column, QStringLiteral("Add a note for this follow-up"),
        [this, followupId](const QString& text) { return book.addComment(followupId, text); },
        book.comments(followupId));
    showBody(body);

    // Focus goes to the complete button when there is one, else to the comment field.
    if (completeButton_)
        completeButton_->setFocus();
    else
        comments_->field()->setFocus();
    emit reloaded();
}

void FollowupDetailScreen::failed(const QString& operation, const QString& error)
{
    // Re-enables the button that markCompleted disabled, then leaves the report to the base class.
    if (completeButton_)
        completeButton_->setEnabled(true);
    RecordDetailPage::failed(operation, error);
}

void FollowupDetailScreen::markCompleted()
{
    if (busy || !followup_)
        return;
    busy = true;
    if (completeButton_)
        completeButton_->setEnabled(false);
    // busy is cleared on success; on failure failed() re-enables the button and reports the error
    // under "Mark complete".
    whenReady(
        this, callbacks.complete(followup_->id),
        [this] { busy = false; },
        [this](const QString& error) { failed(QStringLiteral("Mark complete"), error); });
}

void FollowupDetailScreen::edit()
{
    // Edits a fresh read of the follow-up instead of the one shown and hands it to callbacks.edit.
    editFresh(book.followup(id), callbacks.edit);
}

void FollowupDetailScreen::confirmDelete()
{
    if (busy || !followup_)
        return;
    // confirmRemove gets the removal as a lambda that calls callbacks.remove with the screen's id.
    confirmRemove(navigator, QStringLiteral("Delete Reminder"), [this] { return callbacks.remove(id); });
}
