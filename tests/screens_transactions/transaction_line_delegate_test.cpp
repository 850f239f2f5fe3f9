// A line of the items screen as painted: its price is drawn whole however narrow the row.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include "core/utils/formatters.h"
#include "screens/transactions/transaction_line_delegate.h"
#include "screens/transactions/transaction_lines_model.h"
#include "support/drawn_texts.h"

// "₹1,23,45,678.90 × 3" was cut to "₹1,23,4…" beside a wide line total.
TEST(TransactionLineDelegate, ThePriceTimesQuantityIsDrawnWhole)
{
    TransactionItem item;
    item.productName = QStringLiteral("Safe");
    item.price = Money::fromRupees(12345678.9);
    item.quantity = 3;
    item.total = Money::fromRupees(37037036.7);
    const QString detail = TransactionLineDelegate::priceTimesQuantity(item.price, item.quantity);
    TransactionLineDelegate delegate;
    // Lines start after the refund box on a refundable sale, else at the row's padding.
    const struct {
        bool refundable;
        int textLeft;
    } kinds[] = {{true, 48}, {false, 12}};
    for (const auto& kind : kinds) {
        TransactionLinesModel model({item}, kind.refundable);
        for (int width : {260, 320, 400, 700}) {
            SCOPED_TRACE(QStringLiteral("%1 px%2").arg(width).arg(kind.refundable ? ", refundable" : "").toStdString());
            const QList<DrawnText> texts = drawnTexts(delegate, model.index(0, 0),
                                                      QSize(width, TransactionLineDelegate::rowHeight));
            const auto underTheName = [&](const DrawnText& run) {
                return std::abs(run.origin.x() - kind.textLeft) < 1 && run.text != item.productName;
            };
            EXPECT_EQ(textLines(texts, underTheName).join(QLatin1Char(' ')).remove(QLatin1Char(' ')),
                      QString(detail).remove(QLatin1Char(' ')));
            // Nor does it run under the line total.
            const auto total = std::find_if(texts.begin(), texts.end(),
                                            [&](const DrawnText& run) { return run.text == formatCurrency(item.total); });
            ASSERT_NE(total, texts.end());
            for (const DrawnText& run : texts) {
                if (underTheName(run)) {
                    EXPECT_LT(run.right(), total->origin.x()) << run.text.toStdString();
                }
            }
        }
    }
}
