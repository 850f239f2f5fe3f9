#pragma once

#include "core/ui/bottom_sheet.h"
#include "data/models/customer.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

class BottomSheet;
class ProviderScope;
class QLineEdit;
class QListView;
class QPushButton;

// The customers whose name holds the query (lower case), as rows of name and phone.
class CustomerNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, PhoneRole };
    using QAbstractListModel::QAbstractListModel;

    void setCustomers(QList<Customer> all);
    void setQuery(const QString& query);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Customer> all;
    QList<int> shown;
};

class CustomerNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The sheet's body: the search field, the add row while something is typed, and the list.
// It hands back a name only and never writes a customer.
class CustomerPickerSheet : public QWidget {
    Q_OBJECT
public:
    CustomerPickerSheet(QList<Customer> customers, const QString& addSuffix, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QLineEdit* searchField() const { return search; }
    QPushButton* addRow() const { return add; }
    QListView* list() const { return list_; }
    CustomerNameModel* model() const { return model_; }

signals:
    void picked(const QString& name);

private:
    void queryChanged(const QString& text);

    QString addSuffix;
    QLineEdit* search = nullptr;
    QPushButton* add = nullptr;
    QListView* list_ = nullptr;
    CustomerNameModel* model_ = nullptr;
};

// The customer of a contract or follow-up: the name held, or "Select customer"; pressing it
// opens the picker sheet over the customers loaded at that moment (none while they load).
class CustomerPickerField : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString label;
        QString addSuffix; // after the quoted search text on the add row
    };

    CustomerPickerField(ProviderScope& scope, Config config, QWidget* parent = nullptr);

    void setValue(const QString& name);
    QString value() const { return value_; }
    QPushButton* button() const { return button_; }
    BottomSheet* sheet() const { return sheet_; }
    void showPicker();

signals:
    void picked(const QString& name);

private:
    ProviderScope& scope;
    Config config;
    QString value_;
    QPushButton* button_ = nullptr;
    QPointer<BottomSheet> sheet_;
};
