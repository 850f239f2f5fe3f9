#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

// One row of a party list (suppliers, customers): who it is and how to reach them.
struct PartyRow {
    QString id;
    QString name;
    QString phone;
    QString email;
};

// The parties that pass the list's search, in the order given.
class PartyListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, PhoneRole, EmailRole, InitialRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<PartyRow> rows);
    const PartyRow& rowAt(int row) const { return rows_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The avatar's letter: the name's first character in upper case, "?" for an empty name.
    static QString initialOf(const QString& name);

private:
    QList<PartyRow> rows_;
};

// A party's card: a round avatar with the initial, the name (semi-bold), the phone and the
// e-mail each on a line of its own when set, a chevron at the right.
class PartyTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Style {
        QColor avatarText;
        QColor avatarFill;
        int chevronSize = 20;
    };

    explicit PartyTileDelegate(Style style, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QStringList detailLines(const QModelIndex& index) const;

    Style style_;
};
