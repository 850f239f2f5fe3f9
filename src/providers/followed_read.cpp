#include "providers/followed_read.h"

#include "providers/change_feed.h"

FollowedRead::FollowedRead(ChangeFeed& feed, QObject* page, const QStringList& tables, std::function<void()> read)
    : QObject(page)
    , read_(std::move(read))
{
    feed.follow(this, tables, [this](const DatabaseChanges&) { heard(); });
}

void FollowedRead::began()
{
    reading_ = true;
}

void FollowedRead::arrived()
{
    reading_ = false;
}

void FollowedRead::heard()
{
    if (reading_ || asked_)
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
