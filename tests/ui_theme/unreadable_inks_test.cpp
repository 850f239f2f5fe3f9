// The contrast check reads what widgets paint themselves: the rows of a list drawn by its
// delegate and the texts and glyphs of a custom paintEvent, each against what shows behind it.
#include "support/contrast_checks.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Both painters lay down this fill before their ink, so each expected report pairs its ink with
// #1e1e2e.
const QColor kDarkFill(0x1E, 0x1E, 0x2E);

// A row painted by hand: the fill, then its text (or a square glyph) in the given ink.
class HandPaintedRow : public QStyledItemDelegate {
public:
    HandPaintedRow(QColor ink, bool glyph) : ink_(ink), glyph_(glyph) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->fillRect(option.rect, kDarkFill);
        if (glyph_) {
            // The glyph case draws no text, so the expected report labels it "icon" instead of a
            // row's text.
            QPixmap mark(16, 16);
            // The pixmap starts transparent, so only the ellipse carries ink and the dark fill
            // shows through around it.
            mark.fill(Qt::transparent);
            QPainter markPainter(&mark);
            markPainter.setRenderHint(QPainter::Antialiasing);
            markPainter.setBrush(ink_);
            markPainter.setPen(Qt::NoPen);
            markPainter.drawEllipse(QRectF(1, 1, 14, 14));
            markPainter.end();
            // An 8-pixel offset in a 32-pixel-high row keeps the whole 16-pixel mark inside the
            // row's fill.
            painter->drawPixmap(option.rect.left() + 8, option.rect.top() + 8, mark);
        } else {
            painter->setPen(ink_);
            painter->drawText(option.rect.adjusted(8, 0, 0, 0), Qt::AlignVCenter, index.data().toString());
        }
    }
    // A fixed 240 by 32 row height is what lets the 16-pixel glyph sit fully inside the row.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {240, 32}; }

private:
    QColor ink_;
    bool glyph_;
};

// A tile that writes its figure in paintEvent.
class FigureTile : public QWidget {
public:
    explicit FigureTile(QColor ink) : ink_(ink) { setFixedSize(160, 60); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kDarkFill);
        painter.setPen(ink_);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("₹1,250.00"));
    }

private:
    QColor ink_;
};

struct PaintedCase {
    const char* name;
    QColor ink;
    bool glyph;
    bool tile;
    bool coveredByTile; // the list's rows lie under the tile, which hides them
    QString reported;   // empty: reads
};

// gtest uses this overload to print a case by its name field.
void PrintTo(const PaintedCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnreadableInksTest : public ::testing::TestWithParam<PaintedCase> {};

} // namespace

TEST_P(UnreadableInksTest, ReadsWhatWidgetsPaintThemselves)
{
    const PaintedCase& c = GetParam();
    QWidget window;
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget;
    list->setObjectName("inkList");
    list->addItems({"Rice 5 kg", "Dal 1 kg"});
    // In tile cases the rows are drawn in white, so only the tile's ink can be reported.
    HandPaintedRow delegate(c.tile ? QColor(Qt::white) : c.ink, c.glyph);
    list->setItemDelegate(&delegate);
    layout->addWidget(list);
    if (c.tile) {
        auto* tile = new FigureTile(c.ink);
        tile->setObjectName("figureTile");
        layout->addWidget(tile);
    }
    // This tile is a child of the window but outside the layout. It is created after the list,
    // sized to the whole window and moved to the origin, so it sits over every row.
    if (c.coveredByTile) {
        auto* over = new FigureTile(Qt::white);
        over->setParent(&window);
        over->setFixedSize(400, 300);
        over->move(0, 0);
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Pending paint events are flushed here so the painted pixels exist before they are measured.
    QApplication::processEvents();

    int measured = 0;
    const QStringList unreadable = unreadableInks(&window, &window, &measured);
    // A nonzero count shows the check actually measured something, so cases that expect an empty
    // result cannot pass with nothing read.
    EXPECT_GT(measured, 0);
    // An empty reported string means no entry is expected. Otherwise that exact entry must be in
    // the list, and other entries are allowed.
    if (c.reported.isEmpty())
        EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join("; ").toStdString();
    else
        EXPECT_TRUE(unreadable.contains(c.reported)) << unreadable.join("; ").toStdString();
}

// The lambda names each instantiated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Painted, UnreadableInksTest,
    ::testing::Values(
        PaintedCase{"delegateIndigoOnDark", QColor(0x1A, 0x23, 0x7E), false, false, false,
                    "QListWidget inkList \"Rice 5 kg\": #1a237e on #1e1e2e at 1.24:1"},
        PaintedCase{"delegateLightOnDark", QColor(0xE0, 0xE0, 0xE0), false, false, false, {}},
        PaintedCase{"delegateGlyphIndigoOnDark", QColor(0x1A, 0x23, 0x7E), true, false, false,
                    "QListWidget inkList \"icon\": #1a237e on #1e1e2e at 1.24:1"},
        PaintedCase{"delegateGlyphLightOnDark", QColor(0xB0, 0xB0, 0xB0), true, false, false, {}},
        PaintedCase{"tileIndigoOnDark", QColor(0x1A, 0x23, 0x7E), false, true, false,
                    "QWidget figureTile \"₹1,250.00\": #1a237e on #1e1e2e at 1.24:1"},
        PaintedCase{"hiddenRowsAreNotRead", QColor(0x1A, 0x23, 0x7E), false, false, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });
