/*
 * Builds a modal "Restore Complete" dialog whose only button closes it and then runs the stored
 * relaunch callback. `open` creates the dialog on the heap, marks it for deletion on close and
 * shows it without blocking the caller. `relaunchProgram` has the same signature as `Relaunch` and
 * forwards to `ProgramRestart::request`.
 */
#include "screens/backup/restart_prompt.h"

#include "core/ui/material_icon.h"
#include "platform/program_restart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// CustomizeWindowHint clears Qt's default window hints and WindowTitleHint adds back only the
// title bar, so the frame shows no close, minimise or maximise buttons.
RestartPrompt::RestartPrompt(Relaunch relaunch, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , relaunch_(std::move(relaunch))
{
    setObjectName("restartPrompt");
    setWindowTitle("Restore Complete");
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel("Restore Complete", this);
    QFont bold = title->font();
    bold.setBold(true);
    // A font sized in points reports a pixel size of -1, so the title falls back to 18 px; a 14 px
    // font becomes 18 px.
    bold.setPixelSize(bold.pixelSize() > 0 ? bold.pixelSize() + 4 : 18);
    title->setFont(bold);
    column->addWidget(title);
    auto* text = new QLabel("Data has been restored. Please restart the app to apply changes.", this);
    text->setObjectName("restartPromptText");
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* restart = new QPushButton("Restart Now", this);
    restart->setObjectName("restartNowButton");
    restart->setIcon(MaterialIcon::icon("restore", MaterialIcon::Variant::Outlined, 18, palette().buttonText().color()));
    restart->setDefault(true);
    row->addWidget(restart);
    column->addLayout(row);
    // The dialog is closed with Accepted before the callback runs, so the callback never runs
    // under a visible prompt; an empty callback is skipped.
    connect(restart, &QPushButton::clicked, this, [this] {
        done(QDialog::Accepted);
        if (relaunch_)
            relaunch_();
    });
    restart->setFocus();
}

RestartPrompt* RestartPrompt::open(QWidget* window, Relaunch relaunch)
{
    auto* prompt = new RestartPrompt(std::move(relaunch), window);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    // The width is fixed at 420 and the height is taken from the layout's hint, so the wrapped
    // text gets the lines it needs at that width.
    prompt->resize(420, prompt->sizeHint().height());
    prompt->show();
    // Raising and activating put the prompt above its window and give it keyboard focus, so Return
    // reaches the default button.
    prompt->raise();
    prompt->activateWindow();
    return prompt;
}

void RestartPrompt::relaunchProgram()
{
    // Started by main once this copy has let go of the data folder.
    ProgramRestart::request();
}
