#pragma once

#include <QColor>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// A yes-or-no question: a title, a text, "Cancel" and one confirming button in its own colour
// (red for destructive actions). Only the confirming button says yes; "Cancel", Escape and
// closing the dialog say no.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const QString& title, const QString& text, const QString& confirmText, const QColor& confirmColor,
                  QWidget* parent);

    // Opens a dialog over parent without waiting; answer runs once with the choice, and only
    // while parent still exists.
    static ConfirmDialog* ask(QWidget* parent, const QString& title, const QString& text, const QString& confirmText,
                              const QColor& confirmColor, std::function<void(bool)> answer);

    QString text() const;
    QPushButton* confirmButton() const { return confirm; }
    QPushButton* cancelButton() const { return cancel; }

private:
    QLabel* body = nullptr;
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
};
