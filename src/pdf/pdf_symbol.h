#pragma once

#include "core/utils/barcode_symbol.h"
#include "pdf/pdf_blocks.h"

#include <QSizeF>
#include <memory>

// A barcode or QR symbol on a PDF page, painted from the barcode layer's modules (vectors, so
// sharp at any printer resolution). A width of 0 takes the column's width (a Code 128 row); a
// QR symbol keeps its square inside the box. An invalid symbol draws nothing but keeps its place.
PdfBlockPtr pdfSymbol(std::shared_ptr<const BarcodeSymbol> symbol, const QSizeF& size);
