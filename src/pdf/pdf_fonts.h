#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;
struct PdfTextStyle;

// The PDF documents' faces: Noto Sans Regular, Bold and Italic from assets/fonts, registered
// once per process (the first document pays for it). Layout measures with fontFor() on a
// 72-dpi device, so one unit is one point both when measuring and when painting on QPdfWriter.
class PdfFonts {
public:
    // Registers the three faces from the assets folder unless done already. Throws
    // OperationError naming a file that is missing or not a font; a later call tries again.
    static void ensureLoaded();
    // Registers the three faces found in folder; throws as above.
    static void registerFaces(const QString& folder);

    // The font of a style at its point size, for measuring and painting.
    static QFont fontFor(const PdfTextStyle& style);
    // A 72-dpi device to measure on (QFontMetricsF, QTextLayout), as QPdfWriter at resolution 72.
    static const QPaintDevice* measuringDevice();
};
