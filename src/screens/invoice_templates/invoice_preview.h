#pragma once

#include "data/models/invoice_template.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// A miniature of a sample invoice drawn by a template's options: the header band in the
// primary colour (logo square and GST line when shown), the item table with the enabled
// optional columns, the total, the signature line and the terms.
class InvoicePreview : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString title;
        double width = 1; // relative
        QString first;
        QString second;

        bool operator==(const Column&) const = default;
    };

    explicit InvoicePreview(QWidget* parent = nullptr);

    void setTemplate(const InvoiceTemplate& invoiceTemplate);
    const InvoiceTemplate& invoiceTemplate() const { return template_; }

    // The table's columns, left to right, for the template's switches.
    static QList<Column> columns(const InvoiceTemplate& invoiceTemplate);
    // 10 for "small", 14 for "large", 12 for anything else.
    static int baseSize(const QString& fontSize);
    // "#" and six hexadecimal digits as an opaque colour; anything else the brand blue.
    static QColor parseColor(const QString& text);
    // The terms line as drawn ("Terms: ..."), "" when none is drawn.
    static QString termsLine(const InvoiceTemplate& invoiceTemplate);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the preview out for width; paints too when painter is given. Answers the height.
    int layOut(int width, QPainter* painter) const;

    InvoiceTemplate template_;
};
