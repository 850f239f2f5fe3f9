#pragma once

#include "core/state/when_ready.h"
#include "ui/kit/message_bar.h"

#include <QDebug>
#include <QFuture>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// How a member's dialogs hand their record to the screen that opened them: the screen writes
// it and calls done with nothing on success or the failure's text; the dialog closes only on
// success and otherwise stays open with its values.
using WriteDone = std::function<void(std::optional<QString> error)>;
template <typename T>
using RecordWrite = std::function<void(const T& record, WriteDone done)>;

// Settles a write of a staff screen: on success done(); on failure "<operation> failed: <error>"
// in a message bar and done(error). What shows the write follows the change feed. Nothing runs
// once the screen is gone.
template <typename R>
void settleWrite(QWidget* screen, QFuture<R> write, const QString& operation, WriteDone done = {})
{
    whenReady(
        screen, std::move(write),
        [done](const auto&...) {
            if (done)
                done(std::nullopt);
        },
        [screen, operation, done](const QString& error) {
            qWarning() << operation << "failed:" << error;
            MessageBar::show(screen, operation + QStringLiteral(" failed: ") + error);
            if (done)
                done(error);
        });
}
