/*
 * Decides when a page reads again. Each commit heard from the feed passes the concerns test and
 * the in-flight and hidden checks, and ask() queues at most one read at a time; Show and Hide
 * events on the page switch between reading now and marking it stale.
 */
#include "providers/followed_read.h"

#include "providers/change_feed.h"

#include <QEvent>

FollowedRead::FollowedRead(ChangeFeed& feed, QObject* page, const QStringList& tables, Concerns concerns,
                           std::function<void()> read)
    : QObject(page)
    , concerns_(std::move(concerns))
    , read_(std::move(read))
{
    feed.follow(this, tables, [this](const DatabaseChanges& changes) { heard(changes); });
    // The filter sits on the page, which is also this object's parent, so eventFilter compares
    // watched with parent().
    page->installEventFilter(this);
}

void FollowedRead::began()
{
    reading_ = true;
    stale_ = false;
}

void FollowedRead::arrived()
{
    reading_ = false;
}

bool FollowedRead::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Show) {
            page_ = Page::shown;
            if (stale_)
                ask();
        } else if (event->type() == QEvent::Hide) {
            page_ = Page::hidden;
        }
    }
    // Returning false lets the page handle its own show and hide events as usual.
    return false;
}

void FollowedRead::heard(const DatabaseChanges& changes)
{
    if (reading_ || asked_ || !concerns_(changes))
        return;
    if (page_ == Page::hidden) {
        stale_ = true;
        return;
    }
    ask();
}

void FollowedRead::ask()
{
    if (asked_)
        return;
    asked_ = true;
    // Queued behind the commits already heard of, which the one read then covers.
    QMetaObject::invokeMethod(
        this,
        [this] {
            asked_ = false;
            read_();
        },
        Qt::QueuedConnection);
}
