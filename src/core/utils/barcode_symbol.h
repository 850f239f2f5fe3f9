#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;

// One encoded symbol (Code 128 or QR) as the dark modules zint laid out, ready to be painted at
// any size with QPainter: on screen, into a PNG or onto a PDF page. Encoding is cached by kind
// and text, so painting the same code again costs no encoding.
class BarcodeSymbol {
public:
    enum class Kind { Code128, QrCode };

    // The symbol of text; never null. When zint refuses the text (Code 128: "", more than 160
    // characters or characters outside Latin-1; QR: ""), the symbol is invalid and says why.
    static std::shared_ptr<const BarcodeSymbol> encode(Kind kind, const QString& text);

    Kind kind() const { return kind_; }
    QString text() const { return text_; }
    bool isValid() const { return valid_; }
    // "cannot encode" for a refused text, else "".
    QString error() const { return valid_ ? QString() : QStringLiteral("cannot encode"); }
    // zint's own words about a refused text.
    QString detail() const { return detail_; }

    // Size of the symbol in modules (no quiet zone).
    QSizeF moduleSize() const { return size_; }

    // Paints the dark modules into target in ink; nothing for an invalid symbol. A Code 128
    // symbol fills target; a QR symbol keeps its square, centred in target. Where target gives
    // each module a pixel or more, modules are whole pixels wide (sharper for scanners) and the
    // symbol is centred in what remains.
    void paint(QPainter& painter, const QRectF& target, const QColor& ink = Qt::black) const;

    // Drops every cached symbol (for benchmarks that measure a cold paint).
    static void clearCache();

private:
    BarcodeSymbol(Kind kind, QString text);

    Kind kind_;
    QString text_;
    bool valid_ = false;
    QString detail_;
    QSizeF size_;
    QPainterPath modules_;
};
