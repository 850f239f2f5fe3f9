#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;

// A screen's title bar: "Back" (and Escape) while the screen is a pushed route of its
// navigator, the title, then the screen's actions in the order they were added.
class TopBar : public QWidget {
    Q_OBJECT
public:
    // page is the screen the bar belongs to (the route whose place in the navigator counts).
    TopBar(const QString& title, QWidget* page);

    void setTitle(const QString& title);
    QString title() const;
    void addAction(QWidget* action);
    QPushButton* backButton() const { return back; }

    // True while page is a route pushed over the navigator's home.
    bool isPushed() const;
    // What "Back" and Escape do instead of popping the page (a screen that asks before it
    // discards what was entered); the handler pops the page itself when it should go.
    void setBackHandler(std::function<void()> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goBack();

    QWidget* page;
    QHBoxLayout* row = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* back = nullptr;
    QShortcut* escape = nullptr;
    std::function<void()> backHandler;
};
