#pragma once

#include "core/utils/money.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// The money summary at the top of a party's page: a caption over three pills on a rounded box
// with a diagonal gradient. The page gives the colours and the figures.
class PartySummaryBox : public QWidget {
    Q_OBJECT
public:
    struct Pill {
        QString label;
        Money amount;
        QColor valueColor;
        QColor labelColor;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    PartySummaryBox(const QString& caption, QColor gradientFrom, QColor gradientTo, QWidget* parent = nullptr);

    void setPills(const QList<Pill>& pills);
    // The figure texts shown, left to right (formatCurrencyCompact of each amount).
    QStringList valueTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // ink as it shows on the box (on a pill when onPill), made to reach 4.5:1 there.
    QColor readableOnBox(const QColor& ink, bool onPill) const;

    QColor from_;
    QColor to_;
    QHBoxLayout* row_ = nullptr;
    QList<QLabel*> values_;
};
