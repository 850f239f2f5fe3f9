#pragma once

#include <QWidget>

class QLabel;

// A caption above an input and a message under it while the input is in error.
class FormField : public QWidget {
    Q_OBJECT
public:
    // Takes input over; its accessible name becomes the caption (without a trailing " *").
    FormField(const QString& caption, QWidget* input, QWidget* parent = nullptr);

    QWidget* input() const { return input_; }
    // "" clears the message and the input's error mark.
    void setError(const QString& message);
    QString error() const;

private:
    QWidget* input_;
    QLabel* errorLabel;
};
