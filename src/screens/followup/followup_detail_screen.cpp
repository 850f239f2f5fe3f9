#include "screens/followup/followup_detail_screen.h"

#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "data/repositories/followup_repository.h"
#include "providers/provider_scope.h"
#include "screens/followup/followup_providers.h"
#include "screens/main_shell/material_icon.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QList<CommentsSection::Comment> shownComments(const QList<FollowupComment>& stored)
{
    QList<CommentsSection::Comment> shown;
    for (const FollowupComment& c : stored)
        shown.append({c.comment, c.createdAt});
    return shown;
}

} // namespace

QString FollowupDetailScreen::timeText(const QDateTime& time)
{
    return CommentsSection::timeText(time);
}

FollowupDetailScreen::FollowupDetailScreen(ProviderScope& scope, Navigator& navigator, QString followupId,
                                           Callbacks callbacks, QWidget* parent)
    : RecordDetailPage(QStringLiteral("Follow-up Details"), QStringLiteral("Follow-up not found"), parent)
    , navigator(navigator)
    , providers(scope.extension<FollowupProviders>())
    , id(std::move(followupId))
    , callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("followupDetailScreen"));
    connect(this, &RecordDetailPage::editRequested, this, &FollowupDetailScreen::edit);
    connect(this, &RecordDetailPage::deleteRequested, this, &FollowupDetailScreen::confirmDelete);
    reload();
}

void FollowupDetailScreen::reload()
{
    const quint64 mine = ++generation;
    showLoading();
    whenReady(
        this, providers.followupRepository().getById(id),
        [this, mine](std::optional<Followup> read) {
            if (mine == generation)
                show(read);
        },
        [this, mine](const QString&) {
            if (mine == generation)
                show(std::nullopt);
        });
}

void FollowupDetailScreen::show(const std::optional<Followup>& read)
{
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
    card->addRow(QStringLiteral("Title"), f.title);
    card->addRow(QStringLiteral("Customer"),
                 f.customerName.isEmpty() ? QStringLiteral("Walk-in / Not specified") : f.customerName);
    card->addRow(QStringLiteral("Date & Time"), timeText(f.followUpDate));
    card->addRow(QStringLiteral("Priority"), toText(f.priority).toUpper());
    card->addRow(QStringLiteral("Status"), toText(f.status).toUpper());
    if (!f.description.isEmpty())
        card->addRow(QStringLiteral("Notes"), f.description);
    column->addWidget(card);
    column->addSpacing(12);

    completeButton_ = nullptr;
    if (f.status == FollowupStatus::pending) {
        completeButton_ = new QPushButton(QStringLiteral("Mark as Completed"), body);
        completeButton_->setObjectName(QStringLiteral("markCompletedButton"));
        completeButton_->setIcon(MaterialIcon::icon(QStringLiteral("check_circle"), MaterialIcon::Variant::Outlined, 18,
                                                    Qt::white));
        connect(completeButton_, &QPushButton::clicked, this, &FollowupDetailScreen::markCompleted);
        column->addWidget(completeButton_);
    }
    column->addSpacing(12);

    const QString followupId = f.id;
    comments_ = new CommentsSection(QStringLiteral("Add a note for this follow-up"),
                                    [this, followupId](const QString& text) {
                                        return afterSuccess(this,
                                                            providers.followupRepository().addComment(followupId, text),
                                                            [this] { reload(); });
                                    },
                                    body);
    column->addWidget(comments_);
    column->addStretch(1);
    showBody(body);

    QPointer<CommentsSection> section = comments_;
    whenReady(
        this, providers.followupRepository().getComments(followupId),
        [section](const QList<FollowupComment>& stored) {
            if (section)
                section->showComments(shownComments(stored));
        },
        [section](const QString&) {
            if (section)
                section->showComments({});
        });
    if (completeButton_)
        completeButton_->setFocus();
    else
        comments_->field()->setFocus();
    emit reloaded();
}

void FollowupDetailScreen::failed(const QString& operation, const QString& error)
{
    busy = false;
    if (completeButton_)
        completeButton_->setEnabled(true);
    MessageBar::show(this, operation + QStringLiteral(" failed: ") + error);
}

void FollowupDetailScreen::markCompleted()
{
    if (busy || !followup_)
        return;
    busy = true;
    if (completeButton_)
        completeButton_->setEnabled(false);
    whenReady(
        this, callbacks.complete(followup_->id),
        [this] {
            busy = false;
            reload();
        },
        [this](const QString& error) { failed(QStringLiteral("Mark complete"), error); });
}

void FollowupDetailScreen::edit()
{
    if (busy)
        return;
    busy = true;
    whenReady(
        this, providers.followupRepository().getById(id),
        [this](std::optional<Followup> fresh) {
            if (!fresh) {
                busy = false;
                return;
            }
            whenReady(
                this, callbacks.edit(*fresh),
                [this] {
                    busy = false;
                    reload();
                },
                [this](const QString&) {
                    busy = false;
                    reload();
                });
        },
        [this](const QString& error) { failed(QStringLiteral("Edit"), error); });
}

void FollowupDetailScreen::confirmDelete()
{
    if (busy || !followup_)
        return;
    ConfirmDialog::ask(this, QStringLiteral("Delete Reminder"), QStringLiteral("This action cannot be undone."),
                       QStringLiteral("Delete"), QColor(0xFFB00020), [this](bool yes) {
                           if (!yes || busy)
                               return;
                           busy = true;
                           whenReady(
                               this, callbacks.remove(id),
                               [this] {
                                   busy = false;
                                   if (navigator.currentRoute() == this)
                                       navigator.pop();
                               },
                               [this](const QString& error) { failed(QStringLiteral("Delete"), error); });
                       });
}
