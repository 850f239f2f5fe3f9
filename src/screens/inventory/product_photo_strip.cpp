/*
 * Shows a product's photos as a horizontally scrolling row of 100 px rounded tiles followed by an
 * "Add Photo" button, with a caption below from two photos on. setPhotos rebuilds the whole row
 * from the given paths each time. A click does not change the list itself: it only emits
 * removeRequested with the tile's index or addRequested, so the owner edits the list and calls
 * setPhotos again. Each tile draws its thumbnail through productThumbnail, passing a callback that
 * schedules a repaint.
 */
#include "screens/inventory/product_photo_strip.h"
#include "core/theme/app_theme.h"

#include "core/ui/product_thumbnail.h"
#include "screens/inventory/inventory_paint.h"
#include "core/ui/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int tileSide = 100;

class PhotoTile : public QWidget {
public:
    PhotoTile(const QString& path, QWidget* parent)
        : QWidget(parent)
        , path(path)
    {
        // Tiles are fixed squares, so the row's width grows with the number of photos and the
        // scroll area takes the overflow.
        setFixedSize(tileSide, tileSide);
        setAccessibleName(QStringLiteral("Photo"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.setClipPath(clip);
        // A null picture gets the broken-photo fill and mark; the callback asks for a repaint, so
        // a later paint can draw the thumbnail instead.
        const QPixmap picture = productThumbnail(path, size(), devicePixelRatioF(), this, [this] { update(); });
        if (!picture.isNull()) {
            painter.drawPixmap(rect(), picture);
            return;
        }
        painter.fillRect(rect(), AppTheme::active().accents.brokenPhotoFill);
        // The 40 px mark is centred: (100 − 40) / 2 = 30 px from each edge.
        const int side = 40;
        painter.drawPixmap((width() - side) / 2, (height() - side) / 2,
                           InventoryPaint::icon(QStringLiteral("broken_image"), side, AppTheme::active().accents.brokenPhotoMark,
                                                devicePixelRatioF()));
    }

private:
    QString path;
};

} // namespace

ProductPhotoStrip::ProductPhotoStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("photoStrip"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // 110 px covers a 100 px tile plus the row's 5 px top and bottom margins; the other 14 px is
    // extra height below the row.
    scroll->setFixedHeight(110 + 14);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The host has no parent here; setWidget hands it to the scroll area.
    auto* host = new QWidget;
    row = new QHBoxLayout(host);
    row->setContentsMargins(0, 5, 0, 5);
    row->setSpacing(10);
    scroll->setWidget(host);
    column->addWidget(scroll);
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("photoCaption"));
    caption->setProperty("role", "secondaryText");
    column->addWidget(caption);
    // This builds the first row, holding only the add button; row and caption must already exist,
    // because setPhotos uses both.
    setPhotos({});
}

void ProductPhotoStrip::setPhotos(const QStringList& paths)
{
    photos_ = paths;
    // Clearing deletes every tile (with its remove button), the old add button and the stretch, so
    // the row always mirrors photos_.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* host = row->parentWidget();
    for (int i = 0; i < photos_.size(); ++i) {
        auto* tile = new PhotoTile(photos_[i], host);
        // As a child of the tile, the remove button is deleted with it; it sits in the top-right
        // corner at (72, 4).
        auto* remove = new QToolButton(tile);
        remove->setObjectName(QStringLiteral("removePhotoButton"));
        remove->setText(QStringLiteral("×"));
        remove->setToolTip(QStringLiteral("Remove photo %1").arg(i + 1));
        remove->setAccessibleName(remove->toolTip());
        remove->setFixedSize(24, 24);
        remove->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: none;"
                                             " border-radius: 12px; font-weight: bold; }"
                                             " QToolButton:focus { background: %3; }")
                                  .arg(AppTheme::css(AppTheme::active().accents.photoScrim), AppTheme::css(AppTheme::active().accents.onAccent), AppTheme::css(AppTheme::active().accents.danger)));
        remove->move(tileSide - 28, 4);
        // The index is captured by value; it stays right because every list change rebuilds all
        // the buttons.
        connect(remove, &QToolButton::clicked, this, [this, i] { emit removeRequested(i); });
        row->addWidget(tile);
    }
    auto* add = new QToolButton(host);
    add->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    add->setObjectName(QStringLiteral("addPhotoButton"));
    add->setText(QStringLiteral("Add Photo"));
    add->setAccessibleName(QStringLiteral("Add Photo"));
    add->setIcon(MaterialIcon::icon(QStringLiteral("add_a_photo"), MaterialIcon::Variant::Outlined, 28, AppTheme::active().accents.brand));
    add->setIconSize(QSize(28, 28));
    add->setFixedSize(tileSide, tileSide);
    add->setStyleSheet(QStringLiteral("QToolButton#addPhotoButton { background: %2; color: %1; border: 1.5px solid %1;"
                                      " border-radius: 12px; padding: 0; }"
                                      " QToolButton#addPhotoButton:focus { border: 2px solid %3; }")
                           .arg(AppTheme::active().accents.brand.name(), AppTheme::css(AppTheme::active().accents.infoTint),
                                AppTheme::css(AppTheme::active().accents.infoInk)));
    connect(add, &QToolButton::clicked, this, &ProductPhotoStrip::addRequested);
    row->addWidget(add);
    // The trailing stretch keeps the tiles and the add button aligned left.
    row->addStretch(1);
    // The caption shows only for two or more photos; for example, three paths give "3 photos
    // added. Tap × to remove."
    caption->setVisible(photos_.size() >= 2);
    caption->setText(QStringLiteral("%1 photos added. Tap × to remove.").arg(photos_.size()));
}
