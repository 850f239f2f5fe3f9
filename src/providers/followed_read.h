#pragma once

// What a page reads once and shows (a document, a party with its figures and history, a record
// with its comments), read again after a commit that wrote what it shows, made there or anywhere
// else, for as long as the page lives. The door the page reads through makes it, naming the
// tables and telling from the keys of the rows a commit wrote (DatabaseChanges::writtenKeys())
// whether those were the page's; a commit that did not keep them reads again.
//
// A page shown once and then hidden (pushed under another, or its window hidden) reads nothing:
// such a commit marks it stale, and it reads once when shown again. Until it is first shown it
// follows as if shown: its first read is on its way.
//
// The page tells when a read of its own begins and when the read it began last has arrived. The
// database runs one job at a time and tells of a commit before the jobs after it finish, so a
// commit heard while a read is on its way was made before that read: the read shows it and
// nothing is read again. The commits heard before the read they asked for has begun (a burst)
// read once.

#include "data/database/database_changes.h"

#include <QObject>
#include <QStringList>
#include <functional>

class ChangeFeed;

class FollowedRead : public QObject {
    Q_OBJECT
public:
    // Whether a commit that wrote one of the tables wrote what the page shows now.
    using Concerns = std::function<bool(const DatabaseChanges&)>;

    // read() starts the page's read (which calls began()); the page is the parent, whose showing
    // and hiding this hears.
    FollowedRead(ChangeFeed& feed, QObject* page, const QStringList& tables, Concerns concerns,
                 std::function<void()> read);

    // A read of the page begins now.
    void began();
    // The read begun last has arrived, shown or failed.
    void arrived();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void heard(const DatabaseChanges& changes);
    void ask();

    enum class Page { notShownYet, shown, hidden };

    Concerns concerns_;
    std::function<void()> read_;
    Page page_ = Page::notShownYet;
    bool reading_ = false;
    bool asked_ = false;
    // A commit wrote what the page shows while it was hidden, and it has not read since.
    bool stale_ = false;
};
