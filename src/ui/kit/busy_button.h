#pragma once

#include <QPushButton>

class Spinner;

// A push button that shows a small progress ring in place of its text while busy (and takes
// no clicks then).
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);

    void setLabel(const QString& text);
    QString label() const { return label_; }
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString label_;
    Spinner* spinner_ = nullptr;
    bool busy_ = false;
};
