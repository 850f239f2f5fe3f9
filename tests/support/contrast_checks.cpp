#include "support/contrast_checks.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "support/pixel_checks.h"

#include <QAbstractButton>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <optional>

namespace {

constexpr double textRatio = 4.5;
constexpr double iconRatio = 3.0;

// The colour a one-colour glyph shows over background: its most opaque pixels composited over it.
// None for a picture of several colours (a photo, a logo, a code).
std::optional<QColor> glyphInk(const QImage& glyph, const QColor& background)
{
    const QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
    if (strongest < 32)
        return std::nullopt;
    QHash<QRgb, int> counts;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < strongest - 8)
                continue;
            ++solid;
            ++counts[qRgb(qRed(pixel) & ~7, qGreen(pixel) & ~7, qBlue(pixel) & ~7)];
        }
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), commonest = it.key();
    if (most < solid * 9 / 10)
        return std::nullopt;
    // The exact colour of the commonest kind of solid pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) >= strongest - 8
                && qRgb(qRed(pixel) & ~7, qGreen(pixel) & ~7, qBlue(pixel) & ~7) == commonest) {
                QColor ink = QColor::fromRgba(pixel);
                ink.setAlpha(strongest);
                return over(ink, background);
            }
        }
    return std::nullopt;
}

// Qt's own buttons, whose text is drawn in the palette's colour (the style sheet's included).
bool standardButton(const QAbstractButton* button)
{
    const char* name = button->metaObject()->className();
    return qstrcmp(name, "QPushButton") == 0 || qstrcmp(name, "QToolButton") == 0 || qstrcmp(name, "QCheckBox") == 0
        || qstrcmp(name, "QRadioButton") == 0 || qstrcmp(name, "Chip") == 0 || qstrcmp(name, "QLineEditIconButton") == 0;
}

QString describe(QWidget* control, const QString& text)
{
    return QStringLiteral("%1 %2 \"%3\"").arg(control->metaObject()->className(), control->objectName(), text.left(40));
}

} // namespace

QStringList unreadableInks(QWidget* root, QWidget* window, int* measured)
{
    QImage picture(window->size(), QImage::Format_ARGB32);
    picture.fill(AppTheme::active().pageBackground);
    window->render(&picture);

    QStringList unreadable;
    int count = 0;
    const auto check = [&](QWidget* control, const QString& what, const QColor& ink, const QColor& back, double ratio) {
        ++count;
        const double contrast = AppTheme::contrastRatio(ink, back);
        if (contrast < ratio)
            unreadable << QStringLiteral("%1: %2 on %3 at %4:1")
                              .arg(what, ink.name(), back.name())
                              .arg(contrast, 0, 'f', 2);
    };

    // Painted by hand: the ink is the strongest colour the control put on the picture.
    const auto checkPainted = [&](QWidget*, const QString& what, const QRect& area, const QColor& back) {
        ++count;
        const double contrast = strongestContrast(picture, area, back);
        if (contrast < textRatio)
            unreadable << QStringLiteral("%1: painted on %2 at %3:1").arg(what, back.name()).arg(contrast, 0, 'f', 2);
    };

    QList<QWidget*> controls = root->findChildren<QWidget*>();
    controls.prepend(root);
    for (QWidget* control : controls) {
        if (!control->isVisibleTo(window) || !control->isEnabled() || control->size().isEmpty())
            continue;
        const QRect seen = control->visibleRegion().boundingRect();
        if (seen.isEmpty())
            continue;
        const QRect area = QRect(control->mapTo(window, seen.topLeft()), seen.size()).intersected(window->rect());
        if (area.width() < 4 || area.height() < 4)
            continue;
        const QColor back = commonestColour(picture, area);
        const QColor declared = control->palette().color(QPalette::Active, control->foregroundRole());

        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (!label->text().trimmed().isEmpty())
                check(control, describe(control, label->text()), declared, back, textRatio);
            const QPixmap pixmap = label->pixmap();
            if (!pixmap.isNull())
                if (const auto ink = glyphInk(pixmap.toImage(), back))
                    check(control, describe(control, QStringLiteral("icon")), *ink, back, iconRatio);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            auto* tool = qobject_cast<QToolButton*>(button);
            const bool textShown = !tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly;
            // A chosen chip takes its colours from its checked state, a hand-painted button (a rail
            // item) from its own code: neither shows in its palette, so read them off the picture.
            const bool painted = button->isChecked() || !standardButton(button);
            if (textShown && !button->text().trimmed().isEmpty() && painted)
                checkPainted(control, describe(control, button->text()), area, back);
            else if (textShown && !button->text().trimmed().isEmpty())
                check(control, describe(control, button->text()), declared, back, textRatio);
            if (!button->icon().isNull() && !button->iconSize().isEmpty()) {
                const QPixmap pixmap = button->icon().pixmap(button->iconSize(), 1.0, QIcon::Normal);
                if (!pixmap.isNull())
                    if (const auto ink = glyphInk(pixmap.toImage(), back))
                        check(control, describe(control, button->text() + QStringLiteral(" icon")), *ink, back,
                              iconRatio);
            }
        } else if (auto* elided = qobject_cast<ElidedLabel*>(control)) {
            if (!elided->text().trimmed().isEmpty())
                checkPainted(control, describe(control, elided->text()), area, back);
        }
    }
    if (measured)
        *measured = count;
    return unreadable;
}
