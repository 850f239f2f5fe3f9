#pragma once

#include "core/state/when_ready.h"
#include "ui/kit/comments_section.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AsyncView;
class Navigator;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TopBar;

// The frame of a record's detail screen: a top bar with "Edit" and a red "Delete", over only a
// spinner while the record loads, a centred "<Record> not found" when there is none, else the
// scrolling body.
class RecordDetailPage : public QWidget {
    Q_OBJECT
public:
    RecordDetailPage(const QString& title, const QString& notFoundText, QWidget* parent = nullptr);

    TopBar* topBar() const { return bar_; }
    QPushButton* editAction() const { return edit_; }
    QPushButton* deleteAction() const { return delete_; }
    bool isLoading() const;
    bool isNotFound() const;
    QWidget* body() const { return body_; }
    // True while an action of the screen runs.
    bool isBusy() const { return busy; }

signals:
    void editRequested();
    void deleteRequested();

protected:
    void showLoading();
    void showNotFound();
    // Replaces the body; the frame takes ownership.
    void showBody(QWidget* body);

    // Shows the spinner, then hands what read gives to show() unless a later load has begun
    // meanwhile; a failed read shows as no record.
    template <typename T, typename Show>
    void load(QFuture<std::optional<T>> read, Show show)
    {
        const quint64 mine = ++generation;
        showLoading();
        whenReady(
            this, std::move(read),
            [this, mine, show](std::optional<T> record) {
                if (mine == generation)
                    show(record);
            },
            [this, mine, show](const QString&) {
                if (mine == generation)
                    show(std::nullopt);
            });
    }

    // Opens the editor on the record as stored now (not as shown); the screen is busy until the
    // editor settles, saved or not (what it saved reaches the screen through the change feed).
    template <typename T, typename Edit>
    void editFresh(QFuture<std::optional<T>> read, Edit edit)
    {
        if (busy)
            return;
        busy = true;
        whenReady(
            this, std::move(read),
            [this, edit](std::optional<T> fresh) {
                if (!fresh) {
                    busy = false;
                    return;
                }
                auto settled = [this] { busy = false; };
                whenReady(this, edit(*fresh), settled, [settled](const QString&) { settled(); });
            },
            [this](const QString& error) { failed(QStringLiteral("Edit"), error); });
    }

    // Asks "<title>" / "This action cannot be undone." and, on yes, runs remove(); once it has
    // succeeded the screen leaves the navigator if it is still on top.
    void confirmRemove(Navigator& navigator, const QString& title, std::function<QFuture<void>()> remove);

    // A comments section at the end of column whose comments load from stored (a failed load
    // shows none). Each stored comment has its text in comment and its time in createdAt.
    template <typename StoredComment>
    CommentsSection* addComments(QVBoxLayout* column, const QString& hint, CommentsSection::Add add,
                                 QFuture<QList<StoredComment>> stored)
    {
        auto* section = addCommentsSection(column, hint, std::move(add));
        QPointer<CommentsSection> alive = section;
        whenReady(
            this, std::move(stored),
            [alive](const QList<StoredComment>& comments) {
                QList<CommentsSection::Comment> shown;
                for (const StoredComment& c : comments)
                    shown.append({c.comment, c.createdAt});
                if (alive)
                    alive->showComments(shown);
            },
            [alive](const QString&) {
                if (alive)
                    alive->showComments({});
            });
        return section;
    }

    // Ends the running action and shows "<operation> failed: <error>".
    virtual void failed(const QString& operation, const QString& error);

    bool busy = false;

private:
    CommentsSection* addCommentsSection(QVBoxLayout* column, const QString& hint, CommentsSection::Add add);


    TopBar* bar_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    AsyncView* view_ = nullptr;
    QLabel* notFound_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QWidget* body_ = nullptr;
    quint64 generation = 0;
};
