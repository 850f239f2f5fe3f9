#pragma once

#include "core/utils/clock.h"
#include "data/models/amc_contract.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

// The contracts of one tab as rows, in the order given; badges read from the clock when drawn.
class AmcListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ContractIdRole = Qt::UserRole + 1, CustomerRole, ProductRole, BadgeTextRole, BadgeColourRole, AmountTextRole };

    AmcListModel(Clock clock, QObject* parent = nullptr);

    void setContracts(QList<AmcContract> contracts);
    const QList<AmcContract>& contracts() const { return contracts_; }
    // The badges again, after the date changed.
    void refreshBadges();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Clock clock;
    QList<AmcContract> contracts_;
};

// One contract as a card: the status-coloured document box, customer over product, the badge
// and the amount, and a chevron.
class AmcCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
