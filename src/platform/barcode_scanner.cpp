#include "platform/barcode_scanner.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace {

// Camera frames are large; codes stay readable at this size and decoding stays fast.
constexpr int maxDecodeSide = 1280;

} // namespace

QString decodeBarcodeImage(const QImage& image)
{
    if (image.isNull())
        return {};
    QImage gray = image;
    if (std::max(gray.width(), gray.height()) > maxDecodeSide)
        gray = gray.scaled(maxDecodeSide, maxDecodeSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    gray = gray.convertToFormat(QImage::Format_Grayscale8);

    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // zxing-cpp 1.4 can abort on some clean large images unless it stops at the first symbol.
    hints.setMaxNumberOfSymbols(1);

    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return QString::fromStdString(result.text());
}

// Left defined, it would reach the files compiled after this one in its batch.
#undef ZX_USE_UTF8
