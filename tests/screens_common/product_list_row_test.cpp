// A picker row as painted: the price that leads its second line stays whole in a narrow pane.
#include <gtest/gtest.h>

#include "core/utils/formatters.h"
#include "screens/common/product_list.h"
#include "support/drawn_texts.h"

// "₹1,23,45,678.00 · Stock: 5 pcs" was cut to "₹1,23,4…" where the pane was narrow.
TEST(ProductListDelegate, ThePriceIsDrawnWholeAndOnlyTheStockIsCut)
{
    Product safe;
    safe.id = QStringLiteral("s");
    safe.name = QStringLiteral("Safe");
    safe.price = Money::fromRupees(12345678);
    safe.stock = 5;
    safe.unit = QStringLiteral("pcs");
    ProductListModel model;
    model.setProducts({safe}, {});
    ProductListDelegate delegate;
    for (int width : {190, 230, 280, 600}) {
        SCOPED_TRACE(width);
        const QSize size(width, ProductListDelegate::rowHeight);
        const QList<DrawnText> texts = drawnTexts(delegate, model.index(0, 0), size);
        EXPECT_EQ(textLines(texts, madeOf(QStringLiteral("₹0123456789,."))).join(QString()), formatCurrency(safe.price));
        const int textRight = ProductListDelegate::addButtonRect(QRect(QPoint(0, 0), size)).left() - 6;
        // Left of the "Add" button, every run ends before it.
        for (const DrawnText& run : texts) {
            if (run.origin.x() < textRight) {
                EXPECT_LE(run.right(), textRight + 0.5) << run.text.toStdString();
            }
        }
    }
}
