#pragma once

#include <QLabel>

// The line a list shows when it left out records it could not read (UnreadableText::leftOut):
// hidden while none were left out. In the error ink of the theme in force.
class LeftOutNote : public QLabel {
    Q_OBJECT
public:
    explicit LeftOutNote(QWidget* parent = nullptr);
    // A note of a list of one kind: "1 product could not be read ...".
    LeftOutNote(QString one, QString many, QWidget* parent = nullptr);

    void setCount(int count);
    int count() const { return count_; }

private:
    int count_ = 0;
    QString one_ = QStringLiteral("record");
    QString many_ = QStringLiteral("records");
};
