#pragma once

#include "ui/kit/card.h"

#include <QList>
#include <QString>

// A party's contact details: one row per detail, a small blue-grey icon before its text.
class PartyContactCard : public Card {
    Q_OBJECT
public:
    struct Row {
        QString icon;
        QString text;
    };

    explicit PartyContactCard(QWidget* parent = nullptr);

    void setRows(const QList<Row>& rows);
    QStringList texts() const;

private:
    QList<Row> rows_;
};
