#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;

// The title bar of the settings screens: "Back" (and Escape) while the page is a route pushed
// over another one, the title, and actions at the right.
class SettingsTitleBar : public QWidget {
    Q_OBJECT
public:
    SettingsTitleBar(const QString& title, QWidget* page);

    void addAction(QWidget* action);
    // Shows or hides Back for where the page is now; call from the page's showEvent.
    void refreshBack();

private:
    bool pageIsPushed() const;
    void goBack();

    QWidget* page;
    QHBoxLayout* row;
    QPushButton* back;
    QShortcut* escape;
};
