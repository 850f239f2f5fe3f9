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
    // Ends this copy with 0; a new one with the same arguments starts once this one let go of its data.
    static void relaunchProgram();

    void reject() override {} // Escape and the close button do nothing

private:
    Relaunch relaunch_;
};
