#pragma once

// What a page reads once and shows (a document, a party with its figures and history, a record
// with its comments), read again after every commit that wrote one of the tables it shows, made
// there or anywhere else, as a list follows its provider: whether the page is in view or under
// another, for as long as it lives. The door the page reads through makes it, naming the tables.
//
// The page tells when a read of its own begins and when the read it began last has arrived. The
// database runs one job at a time and tells of a commit before the jobs after it finish, so a
// commit heard while a read is on its way was made before that read: the read shows it and
// nothing is read again. The commits heard before the read they asked for has begun (a burst)
// read once.

#include <QObject>
#include <QStringList>
#include <functional>

class ChangeFeed;

class FollowedRead : public QObject {
    Q_OBJECT
public:
    // read() starts the page's read (which calls began()); the page is the parent.
    FollowedRead(ChangeFeed& feed, QObject* page, const QStringList& tables, std::function<void()> read);

    // A read of the page begins now.
    void began();
    // The read begun last has arrived, shown or failed.
    void arrived();

private:
    void heard();

    std::function<void()> read_;
    bool reading_ = false;
    bool asked_ = false;
};
