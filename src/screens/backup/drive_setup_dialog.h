#pragma once

#include <QDialog>

// "Google Drive Setup": the one-time steps for whoever sets up the program's Google client, the
// two preferences to fill in and the settings file that holds them. "Got it" closes it.
class DriveSetupDialog : public QDialog {
    Q_OBJECT
public:
    DriveSetupDialog(const QString& settingsFile, QWidget* parent = nullptr);

    static void showOver(QWidget* parent, const QString& settingsFile);
};
