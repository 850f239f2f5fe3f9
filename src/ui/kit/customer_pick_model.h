#pragma once

#include "data/models/customer.h"
#include "rules/customer_search.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>

// What a place's customer picker shows and hands back.
struct CustomerPickConfig {
    // "Walk-in Customer" first, whatever the search; picking it hands back no customer.
    bool walkInRow = false;
    // While something is typed, a row "Add "<text>"" and this suffix; picking it hands back the
    // text, trimmed, as a name. No customer is written.
    bool addRow = false;
    QString addSuffix;
    CustomerSearchScope searchScope = CustomerSearchScope::NameAndContacts;
    // A customer's second line: phone and e-mail joined by " · ", or the phone alone.
    bool phoneOnly = false;
    // A customer's row leads with a round badge of the name's initial, else with a person icon.
    bool initialBadge = true;
    // The row shown when no customer passes the search; none when empty.
    QString emptyText;
    QString searchHint;
    QString searchName; // what a screen reader calls the search field

    // "Select Customer" of a sale: walk-in or one of the customers.
    static CustomerPickConfig customerOrWalkIn();
    // The customer of a record: a customer's name or a typed one; addSuffix follows the quoted text.
    static CustomerPickConfig nameOrTyped(const QString& addSuffix);
};

// What a pick hands back: a customer, or none (walk-in, or a typed name), and the name to show.
struct CustomerPick {
    std::optional<Customer> customer;
    QString name;
};

// The picker's rows, top to bottom: the walk-in row, the add row, the customers passing the
// search in list order, and the empty text when none passes (each as the config says).
class CustomerPickModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Kind { WalkInRow, AddRow, CustomerRow, EmptyRow };
    // InitialRole is unset on the rows that lead with an icon.
    enum Role { KindRole = Qt::UserRole + 1, SubtitleRole, ChosenRole, InitialRole };

    explicit CustomerPickModel(CustomerPickConfig config, QObject* parent = nullptr);

    const CustomerPickConfig& config() const { return config_; }
    // The customers to search and the chosen one's id (none: walk-in, where there is that row).
    void setCustomers(QList<Customer> customers, std::optional<QString> chosenId = std::nullopt);
    // The search as typed.
    void setSearch(const QString& search);

    int shownCustomerCount() const { return int(shown_.size()); }
    Kind kindAt(int row) const;
    const Customer& customerAt(int row) const;
    // What picking the row hands back; none for the empty text.
    std::optional<CustomerPick> pickAt(int row) const;
    // The first row a pick can take, or -1.
    int firstPickableRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool showsAddRow() const { return config_.addRow && !search_.isEmpty(); }
    int firstCustomerRow() const { return (config_.walkInRow ? 1 : 0) + (showsAddRow() ? 1 : 0); }
    QString addText() const;

    CustomerPickConfig config_;
    QList<Customer> customers_;
    QList<Customer> shown_;
    std::optional<QString> chosenId_;
    QString search_;
};
