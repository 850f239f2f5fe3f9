#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class QTimer;

// A short message floating above the bottom edge of a window. One bar per window: a new message
// replaces the one showing.
class MessageBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int defaultDurationMs = 4000;
    // A duration for bars that stay until the person dismisses them (through their action).
    static constexpr int untilDismissed = -1;

    // Shows text at the bottom of the window that holds anyWidgetInWindow for ms milliseconds.
    // Returns the bar (it deletes itself when the time is up).
    static MessageBar* show(QWidget* anyWidgetInWindow, const QString& text, int ms = defaultDurationMs);
    // The bar showing in that widget's window, if any.
    static MessageBar* current(const QWidget* anyWidgetInWindow);

    QString text() const;
    int durationMs() const { return duration; }
    // Adds a button at the bar's right: pressing it runs onPressed, then dismisses the bar.
    // The button is named "messageBarAction".
    void setAction(const QString& actionText, std::function<void()> onPressed);
    QString actionText() const;
    // Removes the bar now.
    void dismiss();
    // Keeps the bar above widget (a row of buttons at the window's foot) while it shows, so that
    // the bar covers none of it.
    void keepAbove(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageBar(QWidget* window, const QString& text, int ms);
    void place();

    QLabel* label = nullptr;
    class QPushButton* action = nullptr;
    QTimer* timer = nullptr;
    QPointer<QWidget> below;
    int duration = defaultDurationMs;
};
