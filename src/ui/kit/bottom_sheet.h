#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QEventLoop;
class QVBoxLayout;
class QVariantAnimation;

// A modal panel that rises from the bottom edge of a window over a dimmed scrim. While it is
// open the rest of the window takes no input. Escape or a click on the scrim closes it
// (rejected) unless it was made non-dismissible.
class BottomSheet : public QWidget {
    Q_OBJECT
public:
    enum Result { Rejected = 0, Accepted = 1 };

    explicit BottomSheet(QWidget* anyWidgetInWindow);
    ~BottomSheet() override;

    // The sheet's body; the sheet takes ownership.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    QFrame* panel() const { return panel_; }

    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    // The panel's height is capped at this share of the window's height (9/16 by default).
    void setMaximumHeightFraction(double fraction);

    // Opens without waiting; finished() reports the result.
    void open();
    // Opens and waits for the result.
    int exec();
    void done(int result);
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }
    bool isOpen() const { return open_; }
    int result() const { return result_; }

signals:
    void finished(int result);
    void accepted();
    void rejected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void place(bool atRest);
    QRect restingGeometry() const;
    bool belongsToSheet(const QObject* object) const;
    void focusInside();

    QFrame* panel_ = nullptr;
    QVBoxLayout* panelLayout = nullptr;
    QPointer<QWidget> content_;
    QPointer<QWidget> previousFocus;
    QVariantAnimation* rise = nullptr;
    QEventLoop* loop = nullptr;
    double maxHeightFraction = 9.0 / 16.0;
    bool dismissible_ = true;
    bool open_ = false;
    int result_ = Rejected;
};
