#pragma once

// The long lists of the report tabs: a list view over a model of prepared rows, painted by one
// delegate, under an optional band of column titles. The view is as tall as its rows and lives
// in the tab's scrolling column; only the rows in sight are painted.

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>

// One cell right of the name: its text, an optional smaller grey line under it, colour (invalid:
// the theme's text colour) and weight.
struct ReportCell {
    QString text;
    QColor color;
    int weight = QFont::Normal;
    QString subText;
};

// One row: the name (one line, elided) above its small grey second line, the cells, the fill.
struct ReportRow {
    QString title;
    QString subtitle;
    QList<ReportCell> cells;
    QColor fill;
};

// A column: its title, a share of the free width or a fixed pixel width, its alignment.
struct ReportColumn {
    QString title;
    double share = 1.0;
    int fixedWidth = 0;
    Qt::Alignment align = Qt::AlignRight;
};

class Card;
class ReportTable;

// A card holding the table edge to edge.
Card* reportTableCard(ReportTable* table, QWidget* parent);

class ReportTableModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<ReportRow> rows);
    const ReportRow& rowAt(int row) const { return rows_[row]; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ReportRow> rows_;
};

class ReportRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ReportRowDelegate(QList<ReportColumn> columns, int rowHeight, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The columns' horizontal spans inside a row of that width.
    QList<QPair<int, int>> spans(int width) const;
    const QList<ReportColumn>& columns() const { return columns_; }

private:
    QList<ReportColumn> columns_;
    int rowHeight;
};

// The band of titles and the rows. Without titles the band is left out (cards of one item).
class ReportTable : public QWidget {
    Q_OBJECT
public:
    ReportTable(const QString& objectName, QList<ReportColumn> columns, bool showTitles, int rowHeight = 48,
                QWidget* parent = nullptr);

    void setRows(QList<ReportRow> rows);
    ReportTableModel* model() const { return model_; }
    QListView* view() const { return view_; }

private:
    ReportTableModel* model_ = nullptr;
    ReportRowDelegate* delegate = nullptr;
    QListView* view_ = nullptr;
    int rowHeight;
};
