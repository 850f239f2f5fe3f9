#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "data/models/followup.h"

#include <QFuture>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class FollowupBook;
class FollowupListModel;
class FollowupProviders;
class FollowupReminders;
class ListPageFrame;
class MinuteRefresh;
class Navigator;
class ProviderScope;

// The follow-ups page of the shell: every follow-up under "Pending", "Today" and "All",
// searched by title or customer, marked done from its card, each opening its detail screen.
// The page does the writing for the screens it opens (through FollowupBook) and opens a
// follow-up's detail when its reminder is clicked.
class FollowupScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { PendingTab, TodayTab, AllTab };

    FollowupScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~FollowupScreen() override;

    // Where reminders are kept (not owned); by default the notification service.
    void setReminders(FollowupReminders* reminders);

    void openDetail(const QString& followupId);
    // Settles once the editor has closed.
    QFuture<void> openEditor(std::optional<Followup> existing = std::nullopt);
    // A second press while the first runs is ignored.
    void markComplete(const Followup& followup);
    bool isCompleting(const QString& id) const { return completing.contains(id); }

    ListPageFrame* frame() const { return frame_; }
    FollowupListModel* model() const { return model_; }

private:
    void showFollowups();

    ProviderScope& scope;
    Navigator& navigator;
    FollowupProviders& providers;
    FollowupBook& book;
    Clock clock;
    std::unique_ptr<FollowupReminders> ownReminders;
    FollowupReminders* reminders = nullptr;
    ListPageFrame* frame_ = nullptr;
    FollowupListModel* model_ = nullptr;
    MinuteRefresh* refresh = nullptr;
    Observer followupsObserver;
    QSet<QString> completing;
};
