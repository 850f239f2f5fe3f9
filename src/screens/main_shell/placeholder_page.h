#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QHBoxLayout;

// A plain page with a title bar, for the areas whose screens are still to come.
// Pages that reload on a pull-to-refresh get the refresh action (F5 and a button);
// pages that are pushed over the shell get a back button.
class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

protected:
    void addRefreshAction(std::function<void()> refresh);
    void addBackAction(std::function<void()> back);

private:
    QHBoxLayout* barLayout;
    QLabel* titleLabel;
};
