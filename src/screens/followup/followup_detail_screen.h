#pragma once

#include "ui/kit/comments_section.h"
#include "ui/kit/detail_card.h"
#include "data/models/followup.h"
#include "ui/kit/record_detail_page.h"

#include <QFuture>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>

class FollowedRead;
class FollowupBook;
class Navigator;
class ProviderScope;

// One follow-up: its fields, "Mark as Completed" while pending, and its comments. It reads the
// follow-up and adds comments itself; the list page's callbacks do the rest of the writing. It
// loads afresh after each commit that wrote this follow-up or one of its comments, made from it
// or elsewhere; while hidden, once it is shown again.
class FollowupDetailScreen : public RecordDetailPage {
    Q_OBJECT
public:
    struct Callbacks {
        // Settles when the editor it opens has closed.
        std::function<QFuture<void>(const Followup&)> edit;
        std::function<QFuture<void>(const QString& id)> remove;
        std::function<QFuture<void>(const QString& id)> complete;
    };

    FollowupDetailScreen(ProviderScope& scope, Navigator& navigator, QString followupId, Callbacks callbacks,
                         QWidget* parent = nullptr);

    void reload();
    void edit();
    void confirmDelete();
    void markCompleted();

    QString followupId() const { return id; }
    const std::optional<Followup>& followup() const { return followup_; }
    DetailCard* detailCard() const { return card; }
    CommentsSection* comments() const { return comments_; }
    QPushButton* completeButton() const { return completeButton_; }

    // "dd MMM yyyy, hh:mm AM".
    static QString timeText(const QDateTime& time);

signals:
    void reloaded();

private:
    void show(const std::optional<Followup>& followup);
    void failed(const QString& operation, const QString& error) override;

    Navigator& navigator;
    FollowupBook& book;
    FollowedRead* reads = nullptr;
    QString id;
    Callbacks callbacks;
    std::optional<Followup> followup_;
    QPointer<DetailCard> card;
    QPointer<CommentsSection> comments_;
    QPointer<QPushButton> completeButton_;
};
