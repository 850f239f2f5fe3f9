#pragma once

#include <QListView>
#include <QSize>
#include <QStyledItemDelegate>

// One product tile: photo (or placeholder) on the upper three fifths, then the name, the price
// (whole: smaller or on two lines where the tile is narrow) and "Out of Stock" when there is no
// stock. Tiles in the cart carry a blue border and a strip with a check mark; out-of-stock tiles
// are dimmed.
class ProductGridCard : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductGridCard(QObject* parent = nullptr);

    void setTileSize(const QSize& size) { tileSize_ = size; }
    QSize tileSize() const { return tileSize_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QSize tileSize_{110, 134};
};

// The grid of tiles: as many columns as fit tiles at most 110 wide with gaps of 6, each tile
// 0.82 as wide as high. Every tap (the second tap of a double-click too), Enter or Space on a
// tile reports it as picked. A tap does not take the focus, so the keys a scanner types after it
// go where the counter put them; typed text is left to the counter.
class ProductGridView : public QListView {
    Q_OBJECT
public:
    static constexpr int maxTileWidth = 110;
    static constexpr int gap = 6;
    static constexpr double aspect = 0.82;

    explicit ProductGridView(QWidget* parent = nullptr);

    // The tile size for a viewport of the given width.
    static QSize tileSizeFor(int viewportWidth);

signals:
    void productPicked(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void updateTileSize();

    ProductGridCard* card_;
    QPersistentModelIndex tapped_;
};
