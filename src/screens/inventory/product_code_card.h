#pragma once

#include "data/models/product.h"

#include <QWidget>
#include <memory>

class QToolButton;
class ShareService;

// The white box that holds one symbol of a product: its QR code (100 px square) or its Code 128
// symbol (60 px high, the bar text printed under the bars). A bar text that Code 128 cannot
// carry shows a red notice in the symbol's place. It is also what a PNG export renders.
class ProductSymbolBox : public QWidget {
    Q_OBJECT
public:
    enum class Kind { QrCode, Code128 };
    ProductSymbolBox(Kind kind, const QString& text, QWidget* parent = nullptr);

    bool canRender() const { return valid_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QString text_;
    bool valid_ = false;
};

// "Barcode & QR Code": the code card of a stored product, with its QR code and Code 128 symbol
// and a PNG export of each. Shows nothing for a product without SKU and barcode.
class ProductCodeCard : public QWidget {
    Q_OBJECT
public:
    explicit ProductCodeCard(const Product& product, QWidget* parent = nullptr);
    ~ProductCodeCard() override;

    // Where exports go (not owned); null: the desktop's save dialog.
    void setShareService(ShareService* share);

    // "tea_cup_large" for "Tea Cup (Large)!": ASCII letters, digits, "_" and white space kept,
    // blanks made "_", lower-cased.
    static QString fileStem(const QString& productName);

    // Renders region at one pixel per logical pixel and hands the PNG to the share layer as
    // "<name>.png". Does nothing while an export runs; a cancelled save is no failure.
    void downloadPng(QWidget* region, const QString& name);

    bool isBusy() const { return busy_; }
    ProductSymbolBox* qrRegion() const { return qr_; }
    ProductSymbolBox* barcodeRegion() const { return bars_; }

private:
    void setBusy(bool busy);

    Product product_;
    ShareService* share_ = nullptr;
    std::unique_ptr<ShareService> ownShare_;
    ProductSymbolBox* qr_ = nullptr;
    ProductSymbolBox* bars_ = nullptr;
    QToolButton* qrButton_ = nullptr;
    QToolButton* barsButton_ = nullptr;
    bool busy_ = false;
};
