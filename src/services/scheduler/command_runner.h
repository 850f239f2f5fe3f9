#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The outcome of one external command.
struct CommandResult {
    bool started = false;
    int exitCode = -1;
    QString output; // standard output and error together
    bool ok() const { return started && exitCode == 0; }
};

// Runs a program with an argument list (never through a shell); tests record the lists instead.
using CommandRunner = std::function<CommandResult(const QString& program, const QStringList& arguments)>;

// QProcess, waiting up to 30 seconds.
CommandRunner processRunner();
