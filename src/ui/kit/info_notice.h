#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

class QLabel;

// An amber note: an information icon before one wrapping line of text. The same amber in both
// themes, so its dark text stays legible on it.
class InfoNotice : public QFrame {
    Q_OBJECT
public:
    InfoNotice(const QString& text, const QPixmap& icon, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* text_ = nullptr;
};
