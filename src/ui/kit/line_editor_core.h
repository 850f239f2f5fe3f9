#pragma once

#include "ui/theme/theme_ink.h"

#include <QWidget>
#include <functional>

class QColor;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QuantityStepper;
struct Product;

// What the sale's and the purchase's line editors share: the product's thumbnail, its name and
// the line's amount, the quantity stepper, a price field under its caption "₹ / unit" and the
// remove button. Each editor adds its own fields, writes its own line and reports every change.
class LineEditorCore : public QWidget {
    Q_OBJECT
public:
    // Redraws the line after it was changed from outside (a scan).
    virtual void refresh() = 0;

    QuantityStepper* stepper() const { return stepper_; }

    // Marks every field whose text the line did not take, with the first one's reason under the
    // line, and gives that field the focus; answers whether every field reads.
    bool checkFields();

signals:
    void changed();
    void removeRequested();

protected:
    LineEditorCore(const Product& product, bool lowStock, const QString& amountName, const ThemeInk& amountInk,
                   const QString& priceName, QWidget* parent);

    QLineEdit* priceField() const { return price_; }
    // The column under the name row and the stepper row, for the editor's own rows.
    QVBoxLayout* column() const { return column_; }
    QLabel* amount() const { return amount_; }

    // A small caption above a field, as the field's visible and accessible name.
    static QWidget* captioned(const QString& caption, QWidget* field, QWidget* parent);

    // The fields whose text the line does not hold, each with why, in the order shown.
    struct Refused {
        QLineEdit* field;
        QString reason;
    };
    virtual QList<Refused> refusedFields() const = 0;

    // The reason for a price the line cannot take.
    static QString priceReason();

private:
    QVBoxLayout* column_ = nullptr;
    QLabel* amount_ = nullptr;
    QuantityStepper* stepper_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLabel* error_ = nullptr;
};

// A cart's line editors, a divider between each two, and a grey text while there are none.
class LineEditorBox : public QWidget {
    Q_OBJECT
public:
    // Removals run with owner as their context.
    LineEditorBox(const QString& emptyText, QObject* owner, QWidget* parent);

    QLabel* emptyLabel() const { return empty_; }

    // Drops every editor; the empty text shows while `empty` is true.
    void clear(bool empty);
    // Adds an editor, made with this box as its parent, at the end. Its removal request runs `remove` on the next turn
    // of the event loop: deleting the editor from inside its own click would pull the widget
    // out from under the event.
    void add(LineEditorCore* editor, std::function<void()> remove);
    // Redraws the editors at these positions.
    void refresh(const QList<int>& positions);
    // Runs every editor's check; the focus goes to the first refused field. Answers whether all read.
    bool checkFields();

signals:
    // An editor changed its line.
    void edited();

private:
    QObject* owner_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QLabel* empty_ = nullptr;
    QList<LineEditorCore*> editors_;
};
