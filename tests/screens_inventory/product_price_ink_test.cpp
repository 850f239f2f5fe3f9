// The inventory's list rows and grid cards paint the price in the brand blue's text colour,
// which must read on the cards of either theme (the blue itself gave about 2.6:1 on dark cards).
#include <QApplication>
#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/product_grid_card_delegate.h"
#include "screens/inventory/product_tile_delegate.h"
#include "support/pixel_checks.h"

TEST(InventoryDelegates, PricesReadOnTheCardsInBothThemes)
{
    Product pen;
    pen.id = QStringLiteral("p1");
    pen.name = QStringLiteral("Pen");
    pen.price = 1234.5;
    pen.stock = 40;
    InventoryListModel model;
    model.setProducts({pen});
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex index = model.index(0, 0);
    ProductTileDelegate tile(model);
    ProductGridCardDelegate card(model);

    const QSize tileSize(600, ProductTileDelegate::rowHeight(false));
    const QSize cardSize = card.sizeHint(QStyleOptionViewItem(), index);
    struct Case {
        const char* name;
        const QAbstractItemDelegate& delegate;
        QSize size;
        QRect textArea; // clear of the blue placeholder picture
        QPoint fillPoint;
    };
    const Case cases[] = {
        {"list row", tile, tileSize, QRect(70, 0, 400, tileSize.height()), QPoint(500, tileSize.height() / 2)},
        {"grid card", card, cardSize, QRect(0, cardSize.width() * 10 / 11 + 4, cardSize.width(), cardSize.height()),
         QPoint(cardSize.width() - 16, cardSize.width() * 10 / 11 + 12)},
    };
    const int blueHue = QColor(0x15, 0x65, 0xC0).hslHue();
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (theme.dark ? " dark" : " light"));
            for (const bool selected : {false, true}) {
                const QImage image = paintedItem(c.delegate, index, c.size, theme.pageBackground,
                                                 QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None));
                const QColor fill = image.pixelColor(c.fillPoint);
                EXPECT_EQ(fill, selected ? theme.colors.secondaryContainer : theme.cardFill) << selected;
                EXPECT_GE(hueContrast(image, c.textArea, blueHue, fill), 4.5) << selected;
            }
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}
