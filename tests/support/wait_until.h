#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

// Processes events until cond holds or the time is up; tells whether it held.
template <typename Cond>
bool waitUntil(Cond cond, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// Delivers what the event loop was given until it has nothing left to deliver: finished futures'
// continuations, posted layouts and restyles, and what those post in turn. Bounded, for a timer
// that keeps firing.
inline void drainEvents()
{
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    for (int round = 0; round < 1000 && dispatcher->processEvents(QEventLoop::AllEvents); ++round) {
    }
}
