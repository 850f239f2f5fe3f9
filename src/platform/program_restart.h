#pragma once

#include <QString>
#include <QStringList>

// "Restart Now": the program ends as when its window closes, and the new copy starts only once
// this one has let go of its data folder, so that the new copy never finds it held, never knocks
// on a program that is ending, and never races another start for it.
namespace ProgramRestart {

// Marks the restart and ends every event loop (a modal dialog's too).
void request();
bool requested();
// Starts `program` with `arguments`, detached; for main, after the folder is released.
bool startAgain(const QString& program, const QStringList& arguments);

} // namespace ProgramRestart
