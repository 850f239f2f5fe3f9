#pragma once

#include "ui/kit/card.h"

#include <QString>

class QLabel;

// A card of label-value rows: the label in a fixed column in grey-blue, the value beside it,
// wrapping under itself; both aligned to the top.
class DetailCard : public Card {
    Q_OBJECT
public:
    explicit DetailCard(int labelWidth, QWidget* parent = nullptr);

    void addRow(const QString& label, const QString& value);
    // The value shown beside label; empty when there is no such row.
    QString valueOf(const QString& label) const;
    QStringList labels() const;

private:
    int labelWidth;
    QList<QPair<QString, QLabel*>> rows;
};
