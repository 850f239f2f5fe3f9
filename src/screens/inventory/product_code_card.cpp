/*
 * Builds the code card of a product. ProductSymbolBox paints one encoded symbol, QR or Code 128,
 * on a paper-coloured box, and ProductCodeCard lays out both boxes with captions, the code value
 * and one download button each. A download renders a box widget into an image, encodes it as PNG
 * in memory and passes the bytes to a share service: the one set from outside, or a desktop one
 * created on first need and kept. busy_ blocks overlapping exports and also decides which buttons
 * are enabled. The Code 128 button stays disabled when its text cannot be encoded.
 */
#include "screens/inventory/product_code_card.h"

#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/message_bar.h"
#include "core/utils/barcode_symbol.h"
#include "data/models/product_code.h"
#include "platform/share_service.h"
#include "screens/inventory/inventory_paint.h"
#include "core/ui/material_icon.h"

#include <QBuffer>
#include <QDebug>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Box geometry in logical pixels: padding on each side, the QR square, the bar height and the
// widest a Code 128 box grows, so a QR box is 100 + 2 × 8 = 116 px square.
constexpr int boxPadding = 8;
constexpr int qrSide = 100;
constexpr int barsHeight = 60;
constexpr int maxBarsBoxWidth = 260;

// sizeHint and paintEvent both take the text line from this font, so the fixed box height always
// matches the line that is drawn.
QFont barTextFont()
{
    // 9 points at 96 dpi.
    QFont font = AppTheme::active().font(TextStyle::BodySmall);
    font.setPixelSize(12);
    return font;
}

QToolButton* downloadButton(QWidget* parent, const QString& objectName, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(MaterialIcon::icon(QStringLiteral("download"), MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk));
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace

ProductSymbolBox::ProductSymbolBox(Kind kind, const QString& text, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
    , text_(text)
{
    // The symbol is encoded here only to learn whether the text can be encoded; paintEvent encodes
    // it again on every paint instead of keeping it.
    const auto symbol = BarcodeSymbol::encode(
        kind == Kind::QrCode ? BarcodeSymbol::Kind::QrCode : BarcodeSymbol::Kind::Code128, text);
    valid_ = symbol->isValid();
    // paintEvent fills the whole rect first, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (kind == Kind::QrCode) {
        setFixedSize(qrSide + 2 * boxPadding, qrSide + 2 * boxPadding);
        setObjectName(QStringLiteral("qrRegion"));
        setAccessibleName(QStringLiteral("QR Code"));
    } else {
        setObjectName(QStringLiteral("barcodeRegion"));
        setAccessibleName(QStringLiteral("Barcode (Code 128)"));
        // A Code 128 box stretches sideways up to 260 px, but its height is fixed at the hint's
        // height.
        setMaximumWidth(maxBarsBoxWidth);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(sizeHint().height());
    }
}

QSize ProductSymbolBox::sizeHint() const
{
    if (kind_ == Kind::QrCode)
        return QSize(qrSide + 2 * boxPadding, qrSide + 2 * boxPadding);
    // The height is padding + bars + 2 px gap + text line + padding; for example, a 15 px line
    // gives 8 + 60 + 2 + 15 + 8 = 93 px.
    const int text = QFontMetrics(barTextFont()).height();
    return QSize(maxBarsBoxWidth, boxPadding + barsHeight + 2 + text + boxPadding);
}

QSize ProductSymbolBox::minimumSizeHint() const
{
    // A Code 128 box may shrink to 120 px wide; a QR box never shrinks below its fixed square.
    return kind_ == Kind::QrCode ? sizeHint() : QSize(120, sizeHint().height());
}

void ProductSymbolBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::active().accents.paper);
    const QRectF inner = QRectF(rect()).adjusted(boxPadding, boxPadding, -boxPadding, -boxPadding);
    // The QR symbol is painted whatever valid_ says; only the Code 128 box swaps its symbol for
    // the notice.
    if (kind_ == Kind::QrCode) {
        BarcodeSymbol::encode(BarcodeSymbol::Kind::QrCode, text_)->paint(painter, inner);
        return;
    }
    if (!valid_) {
        painter.setPen(AppTheme::active().accents.codeError);
        painter.setFont(AppTheme::active().font(TextStyle::BodySmall));
        painter.drawText(inner, Qt::AlignCenter, QStringLiteral("Cannot render barcode\n(invalid characters)"));
        return;
    }
    // The bars take the top 60 px of the padded area, and the text goes in the band 2 px below
    // them down to the bottom padding.
    const QRectF barsRect(inner.left(), inner.top(), inner.width(), barsHeight);
    BarcodeSymbol::encode(BarcodeSymbol::Kind::Code128, text_)->paint(painter, barsRect);
    painter.setPen(AppTheme::active().accents.codeInk);
    painter.setFont(barTextFont());
    painter.drawText(QRectF(inner.left(), barsRect.bottom() + 2, inner.width(), inner.bottom() - barsRect.bottom() - 2),
                     Qt::AlignHCenter | Qt::AlignTop, text_);
}

ProductCodeCard::ProductCodeCard(const Product& product, QWidget* parent)
    : QWidget(parent)
    , product_(product)
{
    setObjectName(QStringLiteral("productCodeCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // With no code value, the card is hidden and empty; the boxes and buttons stay null, so a
    // download call returns at once.
    const QString value = ProductCode::codeValue(product_);
    if (value.isEmpty()) {
        hide();
        return;
    }
    auto* card = new Card(this);
    outer->addWidget(card);
    QVBoxLayout* column = card->contentLayout();
    column->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("Barcode & QR Code"), card);
    QFont titleFont = AppTheme::active().font(TextStyle::TitleMedium);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    column->addWidget(title);
    auto* subtitle = new QLabel(QStringLiteral("Scan the code below to identify this product"), card);
    subtitle->setProperty("role", "secondaryText");
    column->addWidget(subtitle);

    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    // Each column holds the box aligned left and a caption line ending in its download button; the
    // stretch keeps the column pinned to the top.
    const auto captioned = [card](QWidget* region, const QString& caption, QToolButton* button) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        box->addWidget(region, 0, Qt::AlignLeft);
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(caption, card);
        label->setProperty("role", "secondaryText");
        line->addWidget(label);
        line->addWidget(button);
        line->addStretch(1);
        box->addLayout(line);
        box->addStretch(1);
        return box;
    };
    qr_ = new ProductSymbolBox(ProductSymbolBox::Kind::QrCode, value, card);
    qrButton_ = downloadButton(card, QStringLiteral("downloadQrButton"), QStringLiteral("Download QR Code as PNG"));
    row->addLayout(captioned(qr_, QStringLiteral("QR Code"), qrButton_));
    // The barcode carries barText, which need not equal the value shown in the QR code and in the
    // label below.
    bars_ = new ProductSymbolBox(ProductSymbolBox::Kind::Code128, ProductCode::barText(product_), card);
    barsButton_ = downloadButton(card, QStringLiteral("downloadBarcodeButton"), QStringLiteral("Download Barcode as PNG"));
    auto* barsColumn = captioned(bars_, QStringLiteral("Barcode (Code 128)"), barsButton_);
    // Stretch factor 1 gives the row's spare width to the barcode column, where the box can widen
    // up to 260 px.
    row->addLayout(barsColumn, 1);
    column->addLayout(row);

    auto* code = new QLabel(value, card);
    code->setObjectName(QStringLiteral("codeValueLabel"));
    code->setTextFormat(Qt::PlainText);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code->setFont(InventoryPaint::monospaceFont(16));
    code->setProperty("role", "secondaryText");
    code->setAccessibleName(value);
    column->addWidget(code);

    // The file stem is fixed at construction; for example, "Tea Cup (Large)!" gives the names
    // "tea_cup_large_qr" and "tea_cup_large_barcode".
    const QString stem = fileStem(product_.name);
    connect(qrButton_, &QToolButton::clicked, this, [this, stem] { downloadPng(qr_, stem + QStringLiteral("_qr")); });
    connect(barsButton_, &QToolButton::clicked, this,
            [this, stem] { downloadPng(bars_, stem + QStringLiteral("_barcode")); });
    // This sets the buttons' first enabled state, which is where an unencodable barcode text first
    // disables its button.
    setBusy(false);
}

ProductCodeCard::~ProductCodeCard() = default;

void ProductCodeCard::setShareService(ShareService* share)
{
    share_ = share;
}

QString ProductCodeCard::fileStem(const QString& productName)
{
    QString stem;
    for (const QChar c : productName) {
        // Characters outside ASCII and punctuation are dropped: "Tea Cup (Large)!" becomes "Tea
        // Cup Large", and the spaces then turn into "_".
        const bool asciiWord = c.unicode() < 128 && (c.isLetterOrNumber() || c == '_');
        if (asciiWord || c.isSpace())
            stem += c;
    }
    return stem.replace(' ', '_').toLower();
}

void ProductCodeCard::setBusy(bool busy)
{
    busy_ = busy;
    if (qrButton_)
        qrButton_->setEnabled(!busy);
    // A notice in place of the bars is no barcode to export.
    if (barsButton_)
        barsButton_->setEnabled(!busy && bars_ && bars_->canRender());
}

void ProductCodeCard::downloadPng(QWidget* region, const QString& name)
{
    if (busy_ || !region)
        return;
    // The card is marked busy before any work, so every early exit below has to reset it.
    setBusy(true);
    if (!region->isVisible()) {
        setBusy(false);
        return;
    }
    // The image has the region's logical size at a pixel ratio of 1, so the PNG holds one pixel
    // per logical pixel; it is filled with paper first because render paints on top of it.
    QImage image(region->size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(AppTheme::active().accents.paper);
    region->render(&image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // If PNG encoding fails or yields no bytes, the export ends silently without a message.
    if (!image.save(&buffer, "PNG") || bytes.isEmpty()) {
        setBusy(false);
        return;
    }
    // The desktop service is created only when none is set, and it is kept for later exports.
    if (!share_ && !ownShare_)
        ownShare_ = std::make_unique<DesktopShareService>();
    ShareService& share = share_ ? *share_ : *ownShare_;
    // shareBytes may stay inside a dialog; if the card is destroyed meanwhile, self becomes null
    // and the method returns before it touches any member.
    QPointer<ProductCodeCard> self(this);
    const ShareOutcome outcome = share.shareBytes(this, bytes, name + QStringLiteral(".png"));
    if (!self)
        return;
    // Only an outcome marked failed is logged and reported in the message bar; any other outcome
    // just ends the busy state.
    if (outcome.failed()) {
        qWarning() << "Exporting" << name << "failed:" << outcome.error;
        MessageBar::show(this, QStringLiteral("Failed to save: ") + outcome.error);
    }
    setBusy(false);
}
