// The counter's tiles as painted: the blue price sank into the dark cards (about 2.6:1), and the
// red "Out of Stock" of a dimmed tile all but vanished there.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "screens/home/product_grid_model.h"
#include "core/utils/formatters.h"
#include "screens/home/product_grid_view.h"
#include "support/drawn_texts.h"
#include "support/pixel_checks.h"

namespace {

// Builds a "Pen" priced ₹1234.50. A stock of 0 makes the second tile out of stock, as the
// assertion in the test checks.
Product cardProduct(const QString& id, double stock)
{
    Product p;
    p.id = id;
    p.name = QStringLiteral("Pen");
    p.price = Money::fromRupees(1234.5);
    p.stock = stock;
    return p;
}

} // namespace

// Paints an in-stock tile and an out-of-stock tile in each theme. It reads the card fill at a
// corner and measures the contrast of the blue price and the red note against that fill.
TEST(ProductGridCard, PricesAndTheOutOfStockNoteReadOnTheTilesInBothThemes)
{
    ProductGridModel model;
    model.setProducts({cardProduct("in", 5), cardProduct("out", 0)});
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_TRUE(model.index(1, 0).data(ProductGridModel::OutOfStockRole).toBool());
    ProductGridCard card;
    const QSize size = card.tileSize();
    // Below the photo, the name, the price and the note; the far right holds only the fill.
    const QRect textArea(0, size.height() * 3 / 5 + 2, size.width(), size.height() * 2 / 5 - 2);
    // This point is 8 px in from the right and 6 px up from the bottom, where only the card fill
    // is drawn.
    const QPoint fillPoint(size.width() - 8, size.height() - 6);
    const int blueHue = QColor(0x15, 0x65, 0xC0).hslHue();
    const int redHue = QColor(0xB0, 0x00, 0x20).hslHue();

    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        // The theme is applied process-wide, which is why the test re-applies the light theme
        // after the loop.
        AppTheme::apply(theme, nullptr, 0);
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        const QImage inStock = paintedItem(card, model.index(0, 0), size, theme.pageBackground);
        const QColor fill = inStock.pixelColor(fillPoint);
        EXPECT_EQ(fill, theme.cardFill);
        EXPECT_GE(hueContrast(inStock, textArea, blueHue, fill), 4.5) << "price";

        const QImage outOfStock = paintedItem(card, model.index(1, 0), size, theme.pageBackground);
        const QColor dimmed = outOfStock.pixelColor(fillPoint);
        // A dimmed fill must differ from cardFill. The next two checks then require the price to
        // fall below 4.5:1 there while the red note stays at or above it.
        EXPECT_NE(dimmed, theme.cardFill) << "the tile stays dimmed";
        EXPECT_LT(hueContrast(outOfStock, textArea, blueHue, dimmed), 4.5) << "its price is dimmed too";
        EXPECT_GE(hueContrast(outOfStock, textArea, redHue, dimmed), 4.5) << "the note";
    }
    // Restores the light theme so that later tests in the same process do not inherit the dark
    // one.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// "₹1,23,45,678.00" was cut to "₹1,23,4…" on the narrow tiles of a small window.
TEST(ProductGridCard, APriceIsDrawnWholeWithinItsTile)
{
    // Each case gives a tile width, a price, and whether the price must keep the full LabelMedium
    // size.
    const struct {
        int tileWidth;
        double price;
        bool fullSize;
    } cases[] = {
        // 52: the narrowest tiles of two columns; 85: the counter's at 1024 x 600.
        {52, 12345678, false}, {70, 12345678, false}, {85, 12345678, false}, {96, 12345678, false},
        {110, 12345678, false}, {110, 12.5, true}, {52, 99999.99, false},
    };
    const QFont full = AppTheme::active().font(TextStyle::LabelMedium);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 px, %2").arg(c.tileWidth).arg(c.price).toStdString());
        Product product = cardProduct("p", 5);
        product.price = Money::fromRupees(c.price);
        ProductGridModel model;
        model.setProducts({product});
        ProductGridCard card;
        // The tile height is the width divided by the grid's aspect, rounded. setTileSize then
        // makes the card lay out at that size.
        const QSize size(c.tileWidth, int(std::round(c.tileWidth / ProductGridView::aspect)));
        card.setTileSize(size);
        const QList<DrawnText> texts = drawnTexts(card, model.index(0, 0), size);

        const QString figure = formatCurrency(c.price);
        // The runs made only of currency characters, joined together, must equal the formatted
        // figure. No digit may be lost to elision, even when the figure wraps.
        EXPECT_EQ(textLines(texts, madeOf(QStringLiteral("₹0123456789,."))).join(QString()), figure);
        for (const DrawnText& run : texts) {
            // Runs that are not part of the figure, such as the name, are not bound by these
            // margins.
            if (!figure.contains(run.text))
                continue;
            // Every piece of the figure keeps 5.5 px clear on each side, and its baseline plus
            // descent stays inside the tile height.
            EXPECT_GE(run.origin.x(), 5.5) << run.text.toStdString();
            EXPECT_LE(run.right(), size.width() - 5.5) << run.text.toStdString();
            EXPECT_LE(run.origin.y() + run.descent, size.height()) << run.text.toStdString();
            if (c.fullSize) {
                // Only the 110 px tile with ₹12.50 demands the full size; the other cases may
                // shrink the font.
                EXPECT_EQ(run.font.pixelSize(), full.pixelSize()) << "shrinks only when it must";
            }
        }
    }
}
