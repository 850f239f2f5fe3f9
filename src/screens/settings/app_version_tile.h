#pragma once

#include <QWidget>

class QLabel;

// "App Version" with the program's version and build number ("1.2.0+7") at its right, as the
// entry point sets them on the application; "…" while none is set.
class AppVersionTile : public QWidget {
    Q_OBJECT
public:
    explicit AppVersionTile(QWidget* parent = nullptr);

    QString versionText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QLabel* version;
};
