// The inventory's list rows and grid cards paint the price in the brand blue's text colour,
// which must read on the cards of either theme (the blue itself gave about 2.6:1 on dark cards),
// and whole however narrow the card.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/product_grid_card_delegate.h"
#include "screens/inventory/product_tile_delegate.h"
#include "support/drawn_texts.h"
#include "support/pixel_checks.h"

// Paints one product row through both inventory delegates, in the light and dark themes, selected
// and not. Each case names an area clear of the placeholder picture where the price ink is sought,
// and a point that should show only the row or card fill. The colour read at that point is the
// background the contrast is measured against, so a fill point that landed on text or the picture
// would make the contrast check meaningless. The light theme is applied again at the end so later
// tests start from it.
TEST(InventoryDelegates, PricesReadOnTheCardsInBothThemes)
{
    Product pen;
    pen.id = QStringLiteral("p1");
    pen.name = QStringLiteral("Pen");
    pen.price = Money::fromRupees(1234.5);
    pen.stock = 40;
    InventoryListModel model;
    model.setProducts({pen});
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex index = model.index(0, 0);
    ProductTileDelegate tile(model);
    ProductGridCardDelegate card(model);

    // The list row gets a fixed width of 600 and the delegate's own row height; the grid card
    // takes whatever size its delegate asks for.
    const QSize tileSize(600, ProductTileDelegate::rowHeight(false));
    const QSize cardSize = card.sizeHint(QStyleOptionViewItem(), index);
    struct Case {
        const char* name;
        const QAbstractItemDelegate& delegate;
        QSize size;
        QRect textArea; // clear of the blue placeholder picture
        QPoint fillPoint;
    };
    // For the card, width × 10 / 11 is taken as the bottom of the picture: a card 110 wide has its
    // text area start at 104, and its fill is sampled at (94, 112), 16 in from the right edge.
    const Case cases[] = {
        {"list row", tile, tileSize, QRect(70, 0, 400, tileSize.height()), QPoint(500, tileSize.height() / 2)},
        {"grid card", card, cardSize, QRect(0, cardSize.width() * 10 / 11 + 4, cardSize.width(), cardSize.height()),
         QPoint(cardSize.width() - 16, cardSize.width() * 10 / 11 + 12)},
    };
    // hueContrast is given the blue's hue so it measures ink of that hue against the fill; 4.5 is
    // the ratio the price must reach.
    const int blueHue = QColor(0x15, 0x65, 0xC0).hslHue();
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        // The delegates paint with whatever theme was applied last, so the theme is applied before
        // each pass rather than only passed to paintedItem.
        AppTheme::apply(theme, nullptr, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (theme.dark ? " dark" : " light"));
            for (const bool selected : {false, true}) {
                const QImage image = paintedItem(c.delegate, index, c.size, theme.pageBackground,
                                                 QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None));
                const QColor fill = image.pixelColor(c.fillPoint);
                // Selection swaps the card fill for the secondary container colour, so the
                // contrast is checked against both backgrounds.
                EXPECT_EQ(fill, selected ? theme.colors.secondaryContainer : theme.cardFill) << selected;
                EXPECT_GE(hueContrast(image, c.textArea, blueHue, fill), 4.5) << selected;
            }
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// A price too wide for a narrow card was cut at the card's edge ("₹1,23,45,6").
TEST(InventoryDelegates, APriceIsDrawnWholeOnNarrowCardsAndRows)
{
    Product safe;
    safe.id = QStringLiteral("p1");
    safe.name = QStringLiteral("Safe");
    safe.price = Money::fromRupees(12345678);
    safe.stock = 2;
    InventoryListModel model;
    model.setProducts({safe});
    const QModelIndex index = model.index(0, 0);
    ProductTileDelegate tile(model);
    ProductGridCardDelegate card(model);
    // The body font as the active theme sets it: the size a price keeps when it fits.
    const QFont fullSize = AppTheme::active().font(TextStyle::BodyMedium);

    // Only the widest case of each kind must keep the full font size; the narrower ones may shrink
    // the price but must still draw it whole.
    const struct {
        const char* name;
        const QAbstractItemDelegate& delegate;
        int width;
        bool full;
    } cases[] = {
        {"grid card", card, 120, false}, {"grid card", card, 150, false}, {"grid card", card, 200, true},
        {"list row", tile, 200, false},  {"list row", tile, 220, false},  {"list row", tile, 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.name).arg(c.width).toStdString());
        // Both delegates are held as the base class, so the kind is told apart by address.
        const bool grid = &c.delegate == &card;
        // A card's height follows its width by the delegate's ratio, so a narrow card is also
        // short.
        const QSize size(c.width, grid ? int(c.width / ProductGridCardDelegate::widthToHeight)
                                       : ProductTileDelegate::rowHeight(false));
        // The text's right edge: the grid card's inner padding, the list row's chevron.
        const qreal textRight = grid ? c.width - 14 : c.width - 44;
        const QList<DrawnText> texts = drawnTexts(c.delegate, index, size);
        const QString figure = formatCurrency(safe.price);
        // Runs made only of the rupee sign, digits, comma and point are gathered by line and
        // joined; together they must spell the whole formatted price, so a clipped or elided price
        // fails here.
        EXPECT_EQ(textLines(texts, madeOf(QStringLiteral("₹0123456789,."))).join(QString()), figure);
        for (const DrawnText& run : texts) {
            // Only runs that are part of the price are held to the right edge; the name and other
            // text are not.
            if (!figure.contains(run.text))
                continue;
            EXPECT_LE(run.right(), textRight) << run.text.toStdString();
            if (c.full) {
                EXPECT_EQ(run.font.pixelSize(), fullSize.pixelSize()) << "shrinks only when it must";
            }
        }
    }
}
