#pragma once

#include <QDialog>
#include <functional>

// "Restore Complete": cannot be dismissed; its one button starts the program afresh.
class RestartPrompt : public QDialog {
    Q_OBJECT
public:
    using Relaunch = std::function<void()>;

    RestartPrompt(Relaunch relaunch, QWidget* parent);

    // Opens over `window` without waiting.
    static RestartPrompt* open(QWidget* window, Relaunch relaunch);
    // Starts a new copy of the program with the same arguments, then ends this one with 0.
    static void relaunchProgram();

    void reject() override {} // Escape and the close button do nothing

private:
    Relaunch relaunch_;
};
