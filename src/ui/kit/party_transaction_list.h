#pragma once

#include "data/models/app_transaction.h"
#include "ui/kit/transaction_page_model.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

// How a party's page draws its transaction cards.
struct PartyTransactionLook {
    std::function<QColor(TransactionType)> color;
    std::function<QString(TransactionType)> icon;  // a Material icon name
    // The red "Balance: " line under the date, when above 0 (none: no line on any card).
    std::function<Money(const AppTransaction&)> balance;
};

// A party's transactions as cards, newest first, read a page at a time (see
// TransactionPageModel). A card with lines can be expanded to list them; the expanded cards are
// kept by transaction id across reloads, and models made with one set share them.
class PartyTransactionModel : public TransactionPageModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, HasLinesRole, ExpandedRole };

    PartyTransactionModel(PartyTransactionLook look, Fetch fetch,
                          std::shared_ptr<QSet<QString>> expanded = nullptr, QObject* parent = nullptr);

    const PartyTransactionLook& look() const { return look_; }

    bool isExpanded(int row) const;
    void toggleExpanded(int row);

    QVariant data(const QModelIndex& index, int role) const override;

    // The title of a card: the document number, else the type's word ("Purchase").
    static QString titleOf(const AppTransaction& transaction);
    // The figure of a card: the paid amount of a payment, the total of anything else.
    static Money amountOf(const AppTransaction& transaction);
    // The amount as the row shows it: "Unreadable" for a row whose amounts could not be read.
    static QString amountTextOf(const AppTransaction& transaction);

private:
    PartyTransactionLook look_;
    std::shared_ptr<QSet<QString>> expanded_;
};

// Paints the cards of a PartyTransactionModel.
class PartyTransactionDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a card draws its "View Items" button.
    static QRect itemsButtonRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list of cards. A click on a card (or Enter, Space) reports a tap, which the page answers
// by its own rule; a click on "View Items" (or Ctrl+Enter) asks for the card's lines.
class PartyTransactionList : public QListView {
    Q_OBJECT
public:
    PartyTransactionList(PartyTransactionModel* model, QWidget* parent = nullptr);

    PartyTransactionModel* transactionModel() const { return model_; }
    // Shows another model's cards (a chip's list).
    void setTransactionModel(PartyTransactionModel* model);
    // Expands or folds the card and lays the list out again.
    void toggleExpanded(int row);

signals:
    void cardTapped(int row);
    void itemsRequested(int row);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    PartyTransactionModel* model_;
};
