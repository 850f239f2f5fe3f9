#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;

// A plain page with a title bar, for the areas whose screens are still to come.
// Pages that reload on a pull-to-refresh get the refresh action (F5 and a button). Shown as a
// route of its own over another screen (not as a page of the shell), it offers "Back" (and Escape).
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

protected:
    void addRefreshAction(std::function<void()> refresh);
    void showEvent(QShowEvent* event) override;

private:
    bool isOwnRoute() const;
    void goBack();

    QHBoxLayout* barLayout;
    QLabel* titleLabel;
    QPushButton* backButton;
    QShortcut* backShortcut;
};
