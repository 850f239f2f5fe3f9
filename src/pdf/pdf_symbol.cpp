/*
 * Wraps a barcode symbol as a block of fixed height. The width is fixed when positive, else the
 * block takes the column's width. draw() emits one black symbol op for a valid symbol. An invalid
 * symbol emits nothing, but its size still counts in layout.
 */
#include "pdf/pdf_symbol.h"

namespace {

class SymbolBlock : public PdfBlock {
public:
    SymbolBlock(std::shared_ptr<const BarcodeSymbol> symbol, const QSizeF& size)
        : symbol_(std::move(symbol))
        , size_(size)
    {
    }

    double naturalWidth() const override { return size_.width(); }
    double heightFor(double) const override { return size_.height(); }
    std::optional<double> fixedWidth() const override
    {
        // A width of 0 reports no fixed width, so the block takes what the column gives.
        return size_.width() > 0 ? std::optional<double>(size_.width()) : std::nullopt;
    }

    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        if (!symbol_ || !symbol_->isValid())
            return;
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::symbol;
        // The height always comes from size. The width falls back to the area's width when size
        // has none.
        op.rect = QRectF(area.left(), area.top(), size_.width() > 0 ? size_.width() : area.width(), size_.height());
        op.fill = Qt::black;
        op.symbol = symbol_;
        out.append(std::move(op));
    }

private:
    std::shared_ptr<const BarcodeSymbol> symbol_;
    QSizeF size_;
};

} // namespace

PdfBlockPtr pdfSymbol(std::shared_ptr<const BarcodeSymbol> symbol, const QSizeF& size)
{
    return std::make_shared<SymbolBlock>(std::move(symbol), size);
}
