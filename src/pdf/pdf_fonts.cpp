/*
 * Registers the PDF faces with Qt's font database and turns a text style into a QFont. Shared
 * state lives in a function-local FontState behind one mutex. An empty family means "not
 * registered", so a failed attempt leaves it empty and a later call tries again. The three text
 * faces load on first use. The symbols face loads only when a style asks for it. PointDevice
 * reports 72 dpi, so text measured on it comes out in points.
 */
#include "pdf/pdf_fonts.h"

#include "core/state/operation_error.h"
#include "core/utils/app_assets.h"
#include "pdf/pdf_style.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QStringList>

namespace {

// A device used only for metrics; with no paint engine it is never painted on.
class PointDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    // Logical and physical resolution both report 72, so QFontMetricsF and QTextLayout measure in
    // points. The other metrics are fixed values.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmWidth: return 595;
        case PdmHeight: return 842;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        // Qt's scale factor stands for a device pixel ratio of 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }
};

struct FontState {
    QMutex mutex;
    // Stays empty after a failed registration, so the next ensureLoaded() retries.
    QString family; // empty until the faces are registered
    QString symbolsFamily; // registered on first use
};

FontState& state()
{
    // Constructed once, on first call; C++ makes that initialisation thread-safe.
    static FontState s;
    return s;
}

const char* const faceFiles[] = { "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf" };

// Every face must be there before any is registered, so a missing one names itself.
QString registerFrom(const QString& folder)
{
    QList<QByteArray> faces;
    for (const char* name : faceFiles) {
        const QString path = QDir(folder).filePath(QLatin1String(name));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw OperationError(QStringLiteral("PDF font missing: %1").arg(path));
        faces << file.readAll();
    }
    QString family;
    for (qsizetype i = 0; i < faces.size(); ++i) {
        // A negative id means Qt refused the data. That, or a font with no family, throws naming
        // the file.
        const int id = QFontDatabase::addApplicationFontFromData(faces[i]);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw OperationError(
                QStringLiteral("PDF font unreadable: %1").arg(QDir(folder).filePath(QLatin1String(faceFiles[i]))));
        // The family of the last face registered is the one returned.
        family = families.first();
    }
    return family;
}

} // namespace

void PdfFonts::ensureLoaded()
{
    FontState& s = state();
    // The lock is held across registration, so two threads never register the faces at once.
    QMutexLocker lock(&s.mutex);
    if (s.family.isEmpty())
        s.family = registerFrom(AppAssets::filePath(QStringLiteral("fonts")));
}

void PdfFonts::registerFaces(const QString& folder)
{
    // Registration runs outside the lock; only storing the family is guarded.
    const QString family = registerFrom(folder);
    QMutexLocker lock(&state().mutex);
    state().family = family;
}

// The symbols face on its own: a document without signs never needs the file.
static QString symbolsFamily()
{
    FontState& s = state();
    QMutexLocker lock(&s.mutex);
    // Loaded once per process; a throw leaves the family empty, so a later call retries.
    if (s.symbolsFamily.isEmpty()) {
        const QString path = AppAssets::filePath(QStringLiteral("fonts/NotoSansSymbols-Regular.ttf"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw OperationError(QStringLiteral("PDF font missing: %1").arg(path));
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            throw OperationError(QStringLiteral("PDF font unreadable: %1").arg(path));
        s.symbolsFamily = families.first();
    }
    return s.symbolsFamily;
}

QFont PdfFonts::fontFor(const PdfTextStyle& style)
{
    ensureLoaded();
    QString family;
    if (style.face == PdfFace::symbols) {
        family = symbolsFamily();
    } else {
        QMutexLocker lock(&state().mutex);
        family = state().family.isEmpty() ? QStringLiteral("Noto Sans") : state().family;
    }
    QFont font(family);
    font.setPointSizeF(style.size);
    // Only bold sets the weight and only italic the slant; the symbols face stays regular.
    font.setWeight(style.face == PdfFace::bold ? QFont::Bold : QFont::Normal);
    font.setItalic(style.face == PdfFace::italic);
    // Without hinting, glyph advances are not snapped to a device grid. Widths measured on the
    // 72-dpi device should then hold when painting.
    font.setHintingPreference(QFont::PreferNoHinting);
    // PreferMatch asks the font database for an exact match rather than a substitute.
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

const QPaintDevice* PdfFonts::measuringDevice()
{
    // One device for the whole process, made on first call.
    static const PointDevice device;
    return &device;
}
