/*
 * Builds the app's light and dark looks and applies one of them to the whole application. Each
 * look starts from a fixed tonal colour scheme plus a shared accent table, which lightTheme and
 * darkTheme then override into a ThemeData. From a ThemeData, the code derives fonts, a QPalette
 * and one application style sheet by filling {name} placeholders. apply stores the chosen theme in
 * a single process-wide slot, pushes it to QApplication and re-runs every registered follower
 * callback, optionally fading a snapshot of the old look out. The readableInk helpers adjust an
 * ink so it keeps a contrast ratio against the active theme's page and card backgrounds.
 */
#include "core/theme/app_theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "core/theme/animation_settings.h"
#include "core/utils/ink_contrast.h"

namespace {

// The tonal-spot scheme (standard contrast, 2021 colour definitions) of seed #1565C0, computed once
// with the reference implementation, @material/material-color-utilities 0.4.0:
//   new SchemeTonalSpot(Hct.fromInt(0xff1565C0), isDark, 0.0) read through MaterialDynamicColors.
// Qt has no generator for it, so the values are kept here; the overrides come after.
ColorScheme tonalSpotLight()
{
    ColorScheme c;
    c.primary = QColor("#405f90");
    c.onPrimary = QColor("#ffffff");
    c.primaryContainer = QColor("#d6e3ff");
    c.onPrimaryContainer = QColor("#274777");
    c.secondary = QColor("#555f71");
    c.onSecondary = QColor("#ffffff");
    c.secondaryContainer = QColor("#dae2f9");
    c.onSecondaryContainer = QColor("#3e4758");
    c.tertiary = QColor("#6f5575");
    c.onTertiary = QColor("#ffffff");
    c.tertiaryContainer = QColor("#f9d8fd");
    c.onTertiaryContainer = QColor("#563e5c");
    c.error = QColor("#ba1a1a");
    c.onError = QColor("#ffffff");
    c.errorContainer = QColor("#ffdad6");
    c.onErrorContainer = QColor("#93000a");
    c.surface = QColor("#f9f9ff");
    c.onSurface = QColor("#191c20");
    c.onSurfaceVariant = QColor("#44474e");
    c.surfaceDim = QColor("#d9d9e0");
    c.surfaceBright = QColor("#f9f9ff");
    c.surfaceContainerLowest = QColor("#ffffff");
    c.surfaceContainerLow = QColor("#f3f3fa");
    c.surfaceContainer = QColor("#ededf4");
    c.surfaceContainerHigh = QColor("#e7e8ee");
    c.surfaceContainerHighest = QColor("#e2e2e9");
    c.outline = QColor("#74777f");
    c.outlineVariant = QColor("#c4c6cf");
    c.shadow = QColor("#000000");
    c.scrim = QColor("#000000");
    c.inverseSurface = QColor("#2e3036");
    c.inverseOnSurface = QColor("#f0f0f7");
    c.inversePrimary = QColor("#a9c7ff");
    c.surfaceTint = QColor("#405f90");
    return c;
}

// Dark counterpart of tonalSpotLight, with the same fields in the same order; darkTheme replaces
// primary, onPrimary, surface and error afterwards.
ColorScheme tonalSpotDark()
{
    ColorScheme c;
    c.primary = QColor("#a9c7ff");
    c.onPrimary = QColor("#08305f");
    c.primaryContainer = QColor("#274777");
    c.onPrimaryContainer = QColor("#d6e3ff");
    c.secondary = QColor("#bdc7dc");
    c.onSecondary = QColor("#283141");
    c.secondaryContainer = QColor("#3e4758");
    c.onSecondaryContainer = QColor("#dae2f9");
    c.tertiary = QColor("#dcbce1");
    c.onTertiary = QColor("#3f2845");
    c.tertiaryContainer = QColor("#563e5c");
    c.onTertiaryContainer = QColor("#f9d8fd");
    c.error = QColor("#ffb4ab");
    c.onError = QColor("#690005");
    c.errorContainer = QColor("#93000a");
    c.onErrorContainer = QColor("#ffdad6");
    c.surface = QColor("#111318");
    c.onSurface = QColor("#e2e2e9");
    c.onSurfaceVariant = QColor("#c4c6cf");
    c.surfaceDim = QColor("#111318");
    c.surfaceBright = QColor("#37393e");
    c.surfaceContainerLowest = QColor("#0c0e13");
    c.surfaceContainerLow = QColor("#191c20");
    c.surfaceContainer = QColor("#1d2024");
    c.surfaceContainerHigh = QColor("#282a2f");
    c.surfaceContainerHighest = QColor("#33353a");
    c.outline = QColor("#8e9099");
    c.outlineVariant = QColor("#44474e");
    c.shadow = QColor("#000000");
    c.scrim = QColor("#000000");
    c.inverseSurface = QColor("#e2e2e9");
    c.inverseOnSurface = QColor("#2e3036");
    c.inversePrimary = QColor("#405f90");
    c.surfaceTint = QColor("#a9c7ff");
    return c;
}

// Light ink for dark backgrounds. darkTheme uses it for the top bar, chip labels, dialog titles
// and selected rows, and textColor uses it for display and body text.
const QColor kDarkText("#E2E8F0");

// One accent table shared by both themes, so the accents are the same in light and dark. Aliases
// such as a.expenseInk = a.danger copy the value at that moment, so to change a whole group, edit
// the source line above its aliases; changing an alias alone leaves the others as they were.
AccentColors accentColors()
{
    AccentColors a;
    a.brand = QColor("#1565C0");
    a.brandTint = QColor("#D6E4FF");
    a.headingInk = QColor("#1A237E");
    a.captionInk = QColor("#546E7A");
    a.hairline = QColor("#E3E8EF");
    a.danger = QColor("#B00020");
    a.expenseInk = a.danger;
    a.settled = QColor("#2E7D32");
    a.caution = QColor("#E65100");
    a.noticeMark = QColor("#F57F17");
    a.leaveStatus = QColor("#2196F3");
    a.logoRing = a.leaveStatus;
    a.goodStatus = QColor("#4CAF50");
    a.pendingStatus = QColor("#FF9800");
    a.holidayStatus = QColor("#9C27B0");
    a.performanceMark = QColor("#009688");
    a.leavesAction = QColor("#3F51B5");
    a.cancelledStatus = QColor("#9E9E9E");
    a.missingPhotoMark = a.cancelledStatus;
    a.disabledInk = a.cancelledStatus;
    a.badStatus = QColor("#F44336");
    a.lossInk = QColor("#D32F2F");
    a.paySlipAction = a.lossInk;
    a.outOfStockInk = a.lossInk;
    a.outgoing = QColor("#C62828");
    a.outOfStockStatus = a.outgoing;
    a.codeError = a.outgoing;
    a.purchaseInk = QColor("#7B1FA2");
    a.customerTile = a.purchaseInk;
    a.convertedStatus = a.purchaseInk;
    a.supplierGradientStart = a.purchaseInk;
    a.profitInk = QColor("#388E3C");
    a.settledTint = QColor("#E8F5E9");
    a.outgoingTint = QColor("#FFEBEE");
    a.noticeTint = QColor("#FFF8E1");
    a.pendingTint = QColor("#FFF3E0");
    a.infoTint = QColor("#E3F2FD");
    a.quotationInk = QColor("#EF6C00");
    a.costInk = QColor("#F57C00");
    a.lowStockInk = a.costInk;
    a.lowStock = QColor("#FF8F00");
    a.revenueInk = QColor("#1976D2");
    a.returnsInk = QColor("#E53935");
    a.netRevenueInk = QColor("#0097A7");
    a.chosenChipInk = QColor("#1462BB");
    a.infoInk = QColor("#0D47A1");
    a.successInk = QColor("#1B5E20");
    a.lowStockBannerInk = QColor("#6D4C41");
    a.noticeInk = QColor("#8D6E00");
    a.settledDisabled = QColor("#A5D6A7");
    a.outgoingDisabled = QColor("#E57373");
    a.profitBar = QColor("#66BB6A");
    a.lossBar = QColor("#EF5350");
    a.ratingTrack = QColor("#FFCDD2");
    a.noticeEdge = QColor("#FFE082");
    a.purchaseTint = QColor("#F3E5F5");
    a.customerTileTint = a.purchaseTint;
    a.netRevenueTint = QColor("#E0F7FA");
    a.gradientPaid = QColor("#69F0AE");
    a.gradientPending = QColor("#FFD740");
    a.gradientReturned = QColor("#FF6E6E");
    a.brandGradientEnd = QColor("#003C8F");
    a.supplierGradientEnd = QColor("#4A148C");
    a.cancelledInk = QColor("#757575");
    a.noteInk = a.cancelledInk;
    a.cancelledTint = QColor("#F5F5F5");
    a.meterFill = QColor("#EEEEEE");
    a.disabledFill = a.meterFill;
    a.missingPhotoFill = a.meterFill;
    a.previewRule = a.meterFill;
    a.quietFill = QColor("#E0E0E0");
    a.previewEdge = a.quietFill;
    a.emptyMark = QColor("#BDBDBD");
    a.signatureLine = a.emptyMark;
    a.sheetHandle = a.emptyMark;
    a.doneInk = QColor("#A0A0A4");
    a.calendarLine = a.doneInk;
    a.brokenPhotoFill = QColor("#ECEFF1");
    a.brokenPhotoMark = QColor("#90A4AE");
    a.fieldTint = QColor("#F8FAFC");
    a.ratingYearInk = QColor("#808080");
    a.onAccent = QColor("#FFFFFF");
    a.onAccentCaption = QColor(255, 255, 255, 179);
    a.onAccentMuted = QColor(255, 255, 255, 217);
    a.onAccentTrack = QColor(255, 255, 255, 61);
    a.onAccentVeil = QColor(255, 255, 255, 80);
    a.onAccentHover = QColor(255, 255, 255, 40);
    a.photoScrim = QColor(0, 0, 0, 150);
    a.pillShade = QColor(0, 0, 0, 46);
    a.barShadow = QColor(0, 0, 0, 22);
    // Style sheets read rgba(r, g, b, 0.06) as alpha 15 of 255, 0.15 as 38.
    a.refundVeil = QColor(198, 40, 40, 15);
    a.holidayVeil = QColor(255, 152, 0, 38);
    a.chosenChipVeil = QColor(21, 101, 192, 31);
    a.paper = QColor("#FFFFFF");
    a.codeInk = QColor("#000000");
    a.photoBackdrop = a.codeInk;
    a.darkerInk = a.codeInk;
    a.printInk = QColor("#212121");
    a.scannerBar = QColor("#111111");
    return a;
}

// pixelSize is in pixels, not points. weight uses the 100–900 scale that Qt 6's QFont::Weight
// takes directly, for example 400 normal and 500 medium.
struct StyleMetrics {
    int pixelSize;
    int weight;
};

// Maps each text style to its size and weight. Titles and labels are set at 500 and everything
// else at 400.
StyleMetrics metrics(TextStyle style)
{
    switch (style) {
    case TextStyle::DisplayLarge: return {57, 400};
    case TextStyle::DisplayMedium: return {45, 400};
    case TextStyle::DisplaySmall: return {36, 400};
    case TextStyle::HeadlineLarge: return {32, 400};
    case TextStyle::HeadlineMedium: return {28, 400};
    case TextStyle::HeadlineSmall: return {24, 400};
    case TextStyle::TitleLarge: return {22, 400};
    case TextStyle::TitleMedium: return {16, 500};
    case TextStyle::TitleSmall: return {14, 500};
    case TextStyle::BodyLarge: return {16, 400};
    case TextStyle::BodyMedium: return {14, 400};
    case TextStyle::BodySmall: return {12, 400};
    case TextStyle::LabelLarge: return {14, 500};
    case TextStyle::LabelMedium: return {12, 500};
    case TextStyle::LabelSmall: return {11, 500};
    }
    // Reached only for a value outside the listed enumerators, for example a cast integer; it
    // falls back to the BodyMedium metrics.
    return {14, 400};
}

// Style sheets take rgba() for translucent colours; #AARRGGBB would be misread.
QString css(const QColor& c)
{
    // An opaque colour becomes "#rrggbb". Anything translucent becomes rgba with an integer alpha
    // from 0 to 255, for example QColor(255, 255, 255, 179) gives "rgba(255, 255, 255, 179)".
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Replaces the alpha rather than multiplying it, so a colour that is already translucent ends with
// exactly the given opacity. For example, 0.38 sets alpha to about 97 of 255.
QColor withAlpha(QColor c, double opacity)
{
    c.setAlphaF(float(opacity));
    return c;
}

// The single stored theme, initialised to the light theme on first use. apply assigns over it in
// place, so references handed out by AppTheme::active stay valid and read the new values after a
// switch.
ThemeData& activeTheme()
{
    static ThemeData theme = AppTheme::lightTheme();
    return theme;
}

// A restyle callback tied to an object's lifetime. The QPointer becomes null when the context is
// destroyed, and from then on apply skips the entry and later removes it.
struct ThemeFollower {
    QPointer<QObject> context;
    std::function<void()> restyle;
};

// Registry filled by AppTheme::follow and walked by AppTheme::apply. It is a function-local
// static, so it exists before any caller registers.
std::vector<ThemeFollower>& themeFollowers()
{
    static std::vector<ThemeFollower> followers;
    return followers;
}

// A focused field in error draws the focus border like any focused field, so that the focus stays
// in sight; the error shows as a red line just inside it. Style sheets know one border only:
// the field paints itself first, then the line goes over its padding.
class ErrorInsideFocus : public QObject {
public:
    using QObject::QObject;

protected:
    // Takes over only the paint events of a focused field whose "error" property is true; every
    // other event passes through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QWidget*>(watched);
        // The property is read on each paint, so the filter can stay installed after the error
        // clears; it simply returns false from then on.
        if (event->type() != QEvent::Paint || !field || !field->property("error").toBool() || !field->hasFocus())
            return false;
        // Runs the field's own paint handler first, so the styled focus border and text are drawn
        // under the red line. Returning true below stops Qt from delivering the same paint event
        // again, which would paint over the line.
        static_cast<QObject*>(field)->event(event);
        QPainter painter(field);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppTheme::active().errorInk, 2));
        painter.setBrush(Qt::NoBrush);
        // Inside the 2 px focus border, clear of the text (the padding is at least 3 px).
        painter.drawRoundedRect(QRectF(field->rect()).adjusted(3, 3, -3, -3), 9, 9);
        return true;
    }
};

// ink made readable on the page and on the cards of theme, both seen through tint (opaque: none).
QColor readableThrough(const ThemeData& theme, const QColor& ink, const QColor& tint, double ratio)
{
    // Composites the tint over a backdrop using the tint's alpha and returns an opaque colour.
    // With Qt::transparent (alpha 0), the result is the backdrop itself, so that case checks
    // against the plain card and page.
    const auto over = [&tint](const QColor& below) {
        const double a = tint.alphaF();
        return QColor::fromRgbF(tint.redF() * a + below.redF() * (1 - a), tint.greenF() * a + below.greenF() * (1 - a),
                                tint.blueF() * a + below.blueF() * (1 - a));
    };
    // The harder backdrop first, so that the ink moves (a little past the ratio) against it.
    QColor harder = over(theme.cardFill);
    QColor other = over(theme.pageBackground);
    // Whichever backdrop gives the ink the lower contrast is treated as harder and is handled
    // first; the second readableOn then only has to correct against the easier one.
    if (AppTheme::contrastRatio(ink, other) < AppTheme::contrastRatio(ink, harder))
        std::swap(harder, other);
    // theme.cardFill and theme.pageBackground must already be set when this runs, which is why
    // darkTheme assigns them before deriving fieldFocusBorder and errorInk.
    return AppTheme::readableOn(AppTheme::readableOn(ink, harder, ratio), other, ratio);
}

} // namespace

// Starts from the computed light scheme and overrides primary with the brand blue, secondary with
// netRevenueInk, surface with pure white and error with the danger red. Everything later reads
// these overridden values.
ThemeData AppTheme::lightTheme()
{
    ThemeData t;
    t.dark = false;
    t.colors = tonalSpotLight();
    t.accents = accentColors();
    const AccentColors& a = t.accents;
    t.colors.primary = a.brand;
    t.colors.secondary = a.netRevenueInk;
    t.colors.surface = QColor("#FFFFFF");
    t.colors.error = a.danger;

    t.pageBackground = QColor("#F0F4F8");
    t.topBarBackground = QColor("#FFFFFF");
    t.topBarForeground = a.headingInk;
    t.cardFill = QColor("#FFFFFF");
    t.cardBorder = a.hairline;
    t.fieldFill = a.fieldTint;
    t.fieldBorder = a.hairline;
    t.fieldLabel = a.captionInk;
    // Quieter than the labels, still 4.5:1 on the fields, the cards and the page.
    t.fieldHint = QColor("#5A6E78");
    t.chipFill = a.fieldTint;
    t.chipBorder = a.hairline;
    // Takes onSurface from the tonal scheme, since the override above did not touch it.
    t.chipLabel = t.colors.onSurface;
    t.divider = a.hairline;
    t.navigationBackground = QColor("#FFFFFF");
    t.navigationUnselected = a.captionInk;
    t.sheetBackground = QColor("#FFFFFF");
    t.dialogBackground = QColor("#FFFFFF");
    t.dialogTitle = a.headingInk;
    // The light message bar has no colours of its own: the scheme's inverse surface.
    t.messageBarBackground = t.colors.inverseSurface;
    t.messageBarText = t.colors.inverseOnSurface;
    t.messageBarAction = t.colors.inversePrimary;
    t.emphasisAmount = a.headingInk;
    t.selectedRowFill = a.brandTint;
    t.selectedRowText = t.colors.onSurface;
    // The fixed indigo, deepened until it also reads on the brand blue of a checked chip or a
    // raised button.
    t.focusRing = QColor("#0E1346");
    // The field focus border uses the overridden primary, that is, the brand blue.
    t.fieldFocusBorder = t.colors.primary;
    t.secondaryText = a.captionInk;
    t.primaryInk = a.brand;
    t.errorInk = a.danger;
    t.blueTint = a.infoTint;
    t.spendingTint = a.outgoingTint;
    t.barTrack = a.quietFill;
    t.meterTrack = a.meterFill;
    t.quietBadgeFill = a.quietFill;
    t.quietBadgeInk = QColor("#616161");
    return t;
}

// Mirrors lightTheme field for field. The page and card colours are assigned before the two
// readableThrough calls below, because those calls read them from t.
ThemeData AppTheme::darkTheme()
{
    ThemeData t;
    t.dark = true;
    t.colors = tonalSpotDark();
    t.accents = accentColors();
    const AccentColors& a = t.accents;
    t.colors.primary = a.brand;
    // The scheme's own dark ink was made for its light primary, not for the brand blue.
    t.colors.onPrimary = QColor("#FFFFFF");
    t.colors.surface = QColor("#1E1E2E");
    t.colors.error = a.danger;

    t.pageBackground = QColor("#121220");
    t.topBarBackground = QColor("#1E1E2E");
    t.topBarForeground = kDarkText;
    t.cardFill = QColor("#262637");
    t.cardBorder = QColor("#3A3A4E");
    t.fieldFill = QColor("#262637");
    t.fieldBorder = QColor("#3A3A4E");
    t.fieldLabel = QColor("#94A3B8");
    t.fieldHint = QColor("#8391A6");
    t.chipFill = QColor("#262637");
    t.chipBorder = QColor("#3A3A4E");
    t.chipLabel = kDarkText;
    t.divider = QColor("#3A3A4E");
    t.navigationBackground = QColor("#1E1E2E");
    t.navigationUnselected = QColor("#94A3B8");
    t.sheetBackground = QColor("#1E1E2E");
    t.dialogBackground = QColor("#1E1E2E");
    t.dialogTitle = kDarkText;
    // The bar has no border: in the card's own fill it vanished over a card (1:1) and barely
    // stood from the page (1.25:1). The scheme's inverse surface, as in the light theme.
    t.messageBarBackground = t.colors.inverseSurface;
    t.messageBarText = t.colors.inverseOnSurface;
    t.messageBarAction = t.colors.inversePrimary;
    // Indigo 200: the fixed indigo's hue, light enough for the dark cards.
    t.emphasisAmount = QColor("#9FA8DA");
    // The dark scheme's primaryContainer, which the list and menu selections in the style sheet
    // also use.
    t.selectedRowFill = t.colors.primaryContainer;
    t.selectedRowText = kDarkText;
    t.focusRing = QColor("#A9C7FF");
    // The brand blue reads at about 2.6:1 on the dark fields.
    t.fieldFocusBorder = readableThrough(t, a.brand, Qt::transparent, 3.0);
    t.secondaryText = t.colors.onSurfaceVariant;
    // Blue 200: at least 5:1 on the page, the cards and the blue-tinted chosen rows.
    t.primaryInk = QColor("#90CAF9");
    // The red reads at 2:1 on the dark cards.
    t.errorInk = readableThrough(t, a.danger, Qt::transparent, 4.5);
    t.blueTint = QColor("#1E3A5F");
    t.spendingTint = QColor("#4A1C24");
    // The dark scheme's highest container tone, so bars stand a step above the card fill.
    t.barTrack = t.colors.surfaceContainerHighest;
    // No light track on a dark card.
    t.meterTrack = t.divider;
    t.quietBadgeFill = QColor("#454F5A");
    t.quietBadgeInk = QColor("#CFD8DC");
    return t;
}

// Families in order of preference, handed to QFont::setFamilies; Qt uses the first one installed
// that has the glyph.
const QStringList& AppTheme::fontFamilies()
{
    static const QStringList families{QStringLiteral("Inter"), QStringLiteral("Noto Sans")};
    return families;
}

// Builds a fresh QFont from the style's pixel size and weight, so it does not depend on the
// application font that apply sets.
QFont ThemeData::font(TextStyle style) const
{
    const StyleMetrics m = metrics(style);
    QFont f;
    f.setFamilies(AppTheme::fontFamilies());
    f.setPixelSize(m.pixelSize);
    f.setWeight(QFont::Weight(m.weight));
    return f;
}

// In light mode, every style uses onSurface. In dark mode, display and body styles use kDarkText,
// while headline, title and label styles keep the scheme's onSurface.
QColor ThemeData::textColor(TextStyle style) const
{
    if (!dark)
        return colors.onSurface;
    switch (style) {
    case TextStyle::DisplayLarge:
    case TextStyle::DisplayMedium:
    case TextStyle::DisplaySmall:
    case TextStyle::BodyLarge:
    case TextStyle::BodyMedium:
    case TextStyle::BodySmall:
        return kDarkText;
    default:
        return colors.onSurface;
    }
}

// All three colour groups get the same roles. The disabled group swaps text-like roles for
// onSurface at 38% opacity and the highlight for onSurface at 12%, the same opacities the style
// sheet uses for disabled text and fills.
QPalette ThemeData::palette() const
{
    const QColor text = textColor(TextStyle::BodyMedium);
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor fg = disabled ? withAlpha(colors.onSurface, 0.38) : text;
        p.setColor(group, QPalette::Window, pageBackground);
        p.setColor(group, QPalette::WindowText, fg);
        p.setColor(group, QPalette::Base, colors.surface);
        p.setColor(group, QPalette::AlternateBase, colors.surfaceContainerLow);
        p.setColor(group, QPalette::Text, fg);
        // The placeholder colour comes only from here, because the style sheet deliberately gives
        // typed-in fields no text colour.
        p.setColor(group, QPalette::PlaceholderText, fieldHint);
        p.setColor(group, QPalette::Button, colors.surfaceContainerHigh);
        // Buttons not styled by the sheet show their label in primaryInk; disabled buttons use the
        // faded foreground instead.
        p.setColor(group, QPalette::ButtonText, disabled ? fg : primaryInk);
        p.setColor(group, QPalette::BrightText, colors.onError);
        p.setColor(group, QPalette::Highlight, disabled ? withAlpha(colors.onSurface, 0.12) : colors.primary);
        p.setColor(group, QPalette::HighlightedText, disabled ? fg : colors.onPrimary);
        p.setColor(group, QPalette::Link, primaryInk);
        p.setColor(group, QPalette::LinkVisited, primaryInk);
        p.setColor(group, QPalette::ToolTipBase, colors.inverseSurface);
        p.setColor(group, QPalette::ToolTipText, colors.inverseOnSurface);
        p.setColor(group, QPalette::Light, colors.surfaceBright);
        p.setColor(group, QPalette::Midlight, colors.surfaceContainerHighest);
        p.setColor(group, QPalette::Mid, colors.outlineVariant);
        p.setColor(group, QPalette::Dark, colors.outline);
        p.setColor(group, QPalette::Shadow, colors.shadow);
    }
    return p;
}

// The template is built once. The placeholder values are worked out from this ThemeData on every
// call, so the same template serves both themes.
QString ThemeData::styleSheet() const
{
    // Chips are 32 px tall, so their 20 px corner radius is a full half-round: style sheets
    // draw no rounding at all for a radius above half the height, so it is written as 16.
    // Borders are whole pixels in style sheets, so the 1.5 px focus border draws as 2 px; the
    // padding shrinks by the same pixel so the text does not move when a field takes focus.
    static const QString sheet = QStringLiteral(R"(
QToolTip { color: {inverseOnSurface}; background-color: {inverseSurface}; border: none; padding: 4px 8px; }

QWidget#mainWindow { background-color: #FFFFFF; }
Navigator { background-color: {pageBackground}; }

QWidget[role="topBar"] { background-color: {topBarBackground}; color: {topBarForeground}; }
QLabel[role="topBarTitle"] { color: {topBarForeground}; font-size: 18px; font-weight: 600; }
QWidget[role="topBar"] QPushButton[variant="text"] { color: {topBarForeground}; }

Card { background-color: {cardFill}; border: 1px solid {cardBorder}; border-radius: 16px; margin: 0px; }
Card[clickable="true"]:hover { border-color: {outlineVariant}; }

QPushButton {
    background-color: {primary}; color: #FFFFFF; border: none; border-radius: 12px;
    padding: 14px 24px; font-size: 15px; font-weight: 600;
}
QPushButton:hover { background-color: {primaryHover}; }
QPushButton:pressed { background-color: {primaryPressed}; }
QPushButton:disabled { background-color: {disabledFill}; color: {disabledText}; }
QPushButton[variant="outlined"] {
    background-color: transparent; color: {primaryInk}; border: 1px solid {primaryInk};
    padding: 14px 24px; font-weight: 500;
}
QPushButton[variant="outlined"]:hover { background-color: {primaryVeil}; }
QPushButton[variant="outlined"]:disabled { color: {disabledText}; border-color: {disabledFill}; background-color: transparent; }
QPushButton[variant="text"] {
    background-color: transparent; color: {primaryInk}; border: none; padding: 8px 12px;
    font-size: 14px; font-weight: 500;
}
QPushButton[variant="text"]:hover { background-color: {primaryVeil}; }
QPushButton[variant="text"]:disabled { color: {disabledText}; background-color: transparent; }
QPushButton[variant="fab"] {
    background-color: #1565C0; color: #FFFFFF; border: none; border-radius: 28px;
    min-width: 56px; max-width: 56px; min-height: 56px; max-height: 56px; padding: 0px;
}
QPushButton:focus { outline: none; border: 2px solid {focusRing}; padding: 12px 22px; }
QPushButton[variant="outlined"]:focus { border: 2px solid {focusRing}; padding: 13px 23px; }
QPushButton[variant="text"]:focus { border: 2px solid {focusRing}; padding: 6px 10px; }
QPushButton[variant="fab"]:focus { border: 2px solid {focusRing}; }
QToolButton:focus { border: 2px solid {focusRing}; border-radius: 8px; }

QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QDateTimeEdit, QComboBox {
    background-color: {fieldFill}; border: 1px solid {fieldBorder}; border-radius: 12px;
    padding: 14px 16px; font-size: 14px; selection-background-color: {primary}; selection-color: {onPrimary};
}
/* A text colour given here would also make the placeholder that colour at half strength (Qt 6.4
   knows no placeholder colour in style sheets): the typed-in fields take theirs from the palette,
   whose placeholder is the theme's readable hint. */
QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit, QDateTimeEdit, QComboBox { color: {text}; }
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QDateEdit:focus, QTimeEdit:focus, QDateTimeEdit:focus, QComboBox:focus {
    border: 2px solid {fieldFocusBorder}; padding: 13px 15px;
}
QLineEdit[error="true"], QTextEdit[error="true"], QPlainTextEdit[error="true"], QSpinBox[error="true"],
QDoubleSpinBox[error="true"], QDateEdit[error="true"], QTimeEdit[error="true"], QDateTimeEdit[error="true"],
QComboBox[error="true"] {
    border: 1px solid {errorInk}; padding: 14px 16px;
}
QLineEdit[error="true"]:focus, QTextEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus,
QSpinBox[error="true"]:focus, QDoubleSpinBox[error="true"]:focus, QDateEdit[error="true"]:focus,
QTimeEdit[error="true"]:focus, QDateTimeEdit[error="true"]:focus, QComboBox[error="true"]:focus {
    border: 2px solid {fieldFocusBorder}; padding: 13px 15px;
}
QLineEdit:disabled, QTextEdit:disabled, QPlainTextEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled,
QDateEdit:disabled, QComboBox:disabled { color: {disabledText}; }
QComboBox { padding-right: 8px; combobox-popup: 0; }
QComboBox:focus { padding-right: 7px; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 28px; border: none; background: transparent; }
QComboBox::down-arrow { image: url({dropArrow}); width: 20px; height: 20px; }
QComboBox QAbstractItemView { background-color: {surface}; color: {text}; border: 1px solid {fieldBorder};
    selection-background-color: {primaryContainer}; selection-color: {onPrimaryContainer}; outline: none; }

QCheckBox { spacing: 8px; }
QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid {outline}; border-radius: 4px; background-color: {surface}; }
QCheckBox::indicator:hover { border-color: {primary}; }
QCheckBox::indicator:focus { border-color: {focusRing}; }
QCheckBox::indicator:checked { background-color: {primary}; border-color: {primary}; image: url(:/icons/ui/check_white.svg); }
QCheckBox::indicator:indeterminate { background-color: {primary}; border-color: {primary}; image: url(:/icons/ui/dash_white.svg); }
QCheckBox::indicator:checked:focus, QCheckBox::indicator:indeterminate:focus { border-color: {focusRing}; }
QCheckBox::indicator:disabled { border-color: {disabledFill}; background-color: transparent; }
QCheckBox::indicator:checked:disabled, QCheckBox::indicator:indeterminate:disabled { background-color: {disabledFill}; }
QCheckBox:focus { outline: none; }
QRadioButton { spacing: 8px; }
QRadioButton::indicator { width: 16px; height: 16px; border: 2px solid {outline}; border-radius: 10px; background-color: {surface}; }
QRadioButton::indicator:hover { border-color: {primary}; }
QRadioButton::indicator:focus { border-color: {focusRing}; }
QRadioButton::indicator:checked {
    border-color: {primaryInk};
    background-color: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
        stop: 0 {primaryInk}, stop: 0.5 {primaryInk}, stop: 0.56 {surface}, stop: 1 {surface});
}
QRadioButton::indicator:checked:focus { border-color: {focusRing}; }
QRadioButton::indicator:disabled { border-color: {disabledFill}; background-color: transparent; }
QRadioButton:focus { outline: none; }

QScrollBar:vertical { background: transparent; width: 10px; margin: 0px; border: none; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0px; border: none; }
QScrollBar::handle:vertical { background-color: {scrollHandle}; min-height: 32px; border-radius: 3px; margin: 2px; }
QScrollBar::handle:horizontal { background-color: {scrollHandle}; min-width: 32px; border-radius: 3px; margin: 2px; }
QScrollBar::handle:hover, QScrollBar::handle:pressed { background-color: {scrollHandleHover}; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QWidget[density="compact"] QLineEdit, QWidget[density="compact"] QPlainTextEdit { padding: 4px 3px; border-radius: 6px; }
QWidget[density="compact"] QLineEdit:focus, QWidget[density="compact"] QPlainTextEdit:focus { padding: 3px 2px; }
QWidget[density="compact"] QComboBox { padding: 6px 4px 6px 8px; border-radius: 8px; }
QWidget[density="compact"] QComboBox:focus { padding: 5px 3px 5px 7px; }
QLabel[role="fieldLabel"] { color: {fieldLabel}; font-size: 14px; }
QLabel[role="secondaryText"] { color: {secondaryText}; }
QLabel[role="fieldError"] { color: {errorInk}; font-size: 12px; }

Chip {
    background-color: {chipFill}; color: {chipLabel}; border: 1px solid {chipBorder}; border-radius: 16px;
    padding: 4px 12px; min-height: 22px; font-size: 13px; font-weight: 400;
}
Chip:hover, Chip:pressed { background-color: {chipHover}; }
Chip:checked { background-color: #1565C0; color: #FFFFFF; border: 1px solid #1565C0; }
Chip:disabled { color: {disabledText}; }
Chip:focus { border: 2px solid {focusRing}; padding: 3px 11px; }

QDialog { background-color: {dialogBackground}; }
QLabel[role="dialogTitle"] { color: {dialogTitle}; font-size: 18px; font-weight: 600; }
QMessageBox { background-color: {dialogBackground}; }

BottomSheet { background-color: {scrim}; }
QFrame#bottomSheetPanel {
    background-color: {sheetBackground}; border: none;
    border-top-left-radius: 20px; border-top-right-radius: 20px;
    border-bottom-left-radius: 0px; border-bottom-right-radius: 0px;
}

Divider { background-color: {divider}; border: none; }
QFrame[frameShape="4"], QFrame[frameShape="5"] { color: {divider}; }

QListView, QTreeView, QTableView { background-color: {surface}; color: {text}; border: none;
    selection-background-color: {primaryContainer}; selection-color: {onPrimaryContainer}; }
QListView[rows="padded"]::item, QTreeView[rows="padded"]::item { padding: 4px 16px; }
QHeaderView::section { background-color: {surfaceContainerLow}; color: {onSurfaceVariant}; border: none;
    border-bottom: 1px solid {divider}; padding: 8px 16px; font-weight: 600; }

MessageBar { background-color: {messageBarBackground}; border-radius: 10px; }
MessageBar QLabel { color: {messageBarText}; font-size: 14px; background: transparent; }
MessageBar QPushButton, MessageBar QPushButton:hover { background: transparent; color: {messageBarAction}; padding: 4px 8px; font-size: 14px; }

QWidget[role="navigationBar"] { background-color: {navigationBackground}; }
QWidget[role="navigationBar"] QToolButton { color: {navigationUnselected}; background: transparent; border: none; font-size: 11px; }
QWidget[role="navigationBar"] QToolButton:checked { color: {primaryInk}; font-weight: 600; }

QMenu { background-color: {surfaceContainer}; color: {text}; border: 1px solid {outlineVariant}; }
QMenu::item:selected { background-color: {primaryContainer}; color: {onPrimaryContainer}; }
QMenu::item:default { color: {destructiveMenuInk}; font-weight: normal; }
QMenu::item:default:selected { color: {destructiveMenuInkChosen}; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
)");

    // Every {name} used in the template needs an entry here. A missing name trips the assertion in
    // debug builds and is left as literal text in release builds.
    const QColor primary = colors.primary;
    const QHash<QString, QString> values{
        {"pageBackground", css(pageBackground)},
        {"topBarBackground", css(topBarBackground)},
        {"topBarForeground", css(topBarForeground)},
        {"cardFill", css(cardFill)},
        {"cardBorder", css(cardBorder)},
        {"primary", css(primary)},
        {"primaryInk", css(primaryInk)},
        {"primaryHover", css(primary.lighter(110))},
        {"primaryPressed", css(primary.darker(115))},
        {"primaryVeil", css(withAlpha(primary, 0.08))},
        {"primaryContainer", css(colors.primaryContainer)},
        {"onPrimaryContainer", css(colors.onPrimaryContainer)},
        {"onPrimary", css(colors.onPrimary)},
        {"disabledFill", css(withAlpha(colors.onSurface, 0.12))},
        {"disabledText", css(withAlpha(colors.onSurface, 0.38))},
        {"fieldFill", css(fieldFill)},
        // The arrow's black sinks into the dark fields.
        {"dropArrow", dark ? QStringLiteral(":/icons/ui/arrow_drop_down_light.svg") : QStringLiteral(":/icons/outlined/arrow_drop_down.svg")},
        {"fieldBorder", css(fieldBorder)},
        {"fieldLabel", css(fieldLabel)},
        {"secondaryText", css(secondaryText)},
        {"text", css(textColor(TextStyle::BodyMedium))},
        {"error", css(colors.error)},
        {"errorInk", css(errorInk)},
        // Destructive menu entries (AppMenu gives them the default-item state): the error red,
        // readable on the menu and on its chosen row.
        {"destructiveMenuInk", css(AppTheme::readableOn(accents.danger, colors.surfaceContainer))},
        {"destructiveMenuInkChosen", css(AppTheme::readableOn(accents.danger, colors.primaryContainer))},
        {"surface", css(colors.surface)},
        {"surfaceContainer", css(colors.surfaceContainer)},
        {"surfaceContainerLow", css(colors.surfaceContainerLow)},
        {"onSurfaceVariant", css(colors.onSurfaceVariant)},
        {"outlineVariant", css(colors.outlineVariant)},
        {"chipFill", css(chipFill)},
        {"chipBorder", css(chipBorder)},
        {"chipLabel", css(chipLabel)},
        {"chipHover", css(dark ? chipFill.lighter(120) : chipFill.darker(104))},
        {"dialogBackground", css(dialogBackground)},
        {"dialogTitle", css(dialogTitle)},
        {"scrim", css(withAlpha(colors.scrim, 0.32))},
        {"sheetBackground", css(sheetBackground)},
        {"divider", css(divider)},
        {"messageBarBackground", css(messageBarBackground)},
        {"messageBarText", css(messageBarText)},
        {"messageBarAction", css(messageBarAction)},
        {"inverseSurface", css(colors.inverseSurface)},
        {"inverseOnSurface", css(colors.inverseOnSurface)},
        {"inversePrimary", css(colors.inversePrimary)},
        {"navigationBackground", css(navigationBackground)},
        {"navigationUnselected", css(navigationUnselected)},
        {"focusRing", css(focusRing)},
        {"fieldFocusBorder", css(fieldFocusBorder)},
        {"outline", css(colors.outline)},
        {"scrollHandle", css(withAlpha(colors.onSurfaceVariant, dark ? 0.45 : 0.35))},
        {"scrollHandleHover", css(withAlpha(colors.onSurfaceVariant, dark ? 0.7 : 0.6))},
    };

    // Only a brace followed directly by letters and a closing brace counts, so the sheet's own
    // rule braces, which are followed by spaces or line breaks, are never mistaken for names. A
    // name containing digits or underscores would not be replaced.
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z]+)\\}"));
    QString out;
    out.reserve(sheet.size() + 1024);
    qsizetype last = 0;
    // Copies the text between matches unchanged and appends the looked-up value for each match.
    // For example, "{ color: {text}; }" keeps "{ color: " and "; }" and swaps {text} for the body
    // ink.
    for (auto it = placeholder.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        out += QStringView(sheet).mid(last, m.capturedStart() - last);
        const auto value = values.constFind(m.captured(1));
        Q_ASSERT_X(value != values.constEnd(), "ThemeData::styleSheet", "unknown colour name");
        out += value != values.constEnd() ? *value : m.captured(0);
        last = m.capturedEnd();
    }
    // Appends whatever follows the last placeholder; with no placeholders at all, this copies the
    // whole template.
    out += QStringView(sheet).mid(last);
    return out;
}

// Treats the system look as dark when its window colour is darker than its window text, for
// example a near-black window with light grey text. The Active group is used, so the result does
// not depend on whether a window has focus.
bool AppTheme::systemPrefersDark(const QPalette& systemPalette)
{
    const QColor window = systemPalette.color(QPalette::Active, QPalette::Window);
    const QColor text = systemPalette.color(QPalette::Active, QPalette::WindowText);
    return window.lightnessF() < text.lightnessF();
}

// Only the exact strings "dark" and "light" force a mode. Any other value, including an empty
// string, follows the system palette.
bool AppTheme::resolveDark(const QString& mode, const QPalette& systemPalette)
{
    if (mode == QLatin1String("dark"))
        return true;
    if (mode == QLatin1String("light"))
        return false;
    return systemPrefersDark(systemPalette);
}

const ThemeData& AppTheme::active()
{
    return activeTheme();
}

// The order matters here. The snapshot is taken before anything changes, the stored theme is
// replaced before the font, palette and sheet are set, and followers run last, so that when they
// call active() they read the new theme.
void AppTheme::apply(const ThemeData& theme, QWidget* window, int transitionMs)
{
    const int duration = AnimationSettings::scaled(transitionMs);
    QLabel* cover = nullptr;
    // A hidden window, a null window, or a scaled duration of zero or less switches instantly with
    // no fade.
    if (window && window->isVisible() && duration > 0) {
        // Freeze the old look over the window and fade it out above the new one.
        cover = new QLabel(window);
        cover->setObjectName(QStringLiteral("themeTransitionCover"));
        cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        // grab() renders the window's current, still old-themed, contents into the label that
        // covers it. It ignores mouse input, so clicks reach the new look underneath during the
        // fade.
        cover->setPixmap(window->grab());
        cover->setGeometry(window->rect());
        cover->show();
        cover->raise();
    }

    activeTheme() = theme;
    QApplication::setFont(theme.font(TextStyle::BodyMedium));
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());

    // A follower may add followers (a restyle that builds a widget): run the ones there were.
    std::vector<ThemeFollower>& followers = themeFollowers();
    // Drops entries whose context has been destroyed before running the rest, so the registry does
    // not keep growing across switches.
    followers.erase(std::remove_if(followers.begin(), followers.end(), [](const ThemeFollower& f) { return !f.context; }),
                    followers.end());
    // The loop works on a copy because a restyle may call follow, and a push_back on the live
    // vector could invalidate the iteration. Followers added during this pass are not run here,
    // but follow already styles them once when it registers them.
    const std::vector<ThemeFollower> running = followers;
    for (const ThemeFollower& follower : running)
        if (follower.context)
            follower.restyle();

    if (cover) {
        // The effect and the animation are both children of the cover, so the deleteLater on
        // finish removes all three together.
        auto* effect = new QGraphicsOpacityEffect(cover);
        effect->setOpacity(1.0);
        cover->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", cover);
        fade->setDuration(duration);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        QObject::connect(fade, &QPropertyAnimation::finished, cover, &QObject::deleteLater);
        fade->start();
    }
}

// Runs the callback once at once, so the caller is styled for the current theme, then keeps it for
// later switches. A null context or an empty callback is ignored and never runs.
void AppTheme::follow(QObject* context, std::function<void()> restyle)
{
    if (!context || !restyle)
        return;
    restyle();
    std::vector<ThemeFollower>& followers = themeFollowers();
    // Contexts come and go with the screens: drop the dead ones as the list grows, not only on a switch.
    static std::size_t prunedAt = 256;
    // Pruning happens only when the list reaches the threshold, which then becomes twice the
    // surviving count, but never less than 256. For example, 256 entries with 100 dead leave 156,
    // and the next prune comes at 312.
    if (followers.size() >= prunedAt) {
        followers.erase(
            std::remove_if(followers.begin(), followers.end(), [](const ThemeFollower& f) { return !f.context; }),
            followers.end());
        prunedAt = std::max<std::size_t>(256, 2 * followers.size());
    }
    followers.push_back({context, std::move(restyle)});
}

// The sheet function is called with the active theme on registration and after each switch. The
// lambda touches the widget only while the follower's QPointer to that same widget is non-null.
void AppTheme::followSheet(QWidget* widget, std::function<QString(const ThemeData&)> sheet)
{
    if (!widget || !sheet)
        return;
    follow(widget, [widget, sheet = std::move(sheet)] {
        const QString wanted = sheet(active());
        // Setting an identical sheet would still make Qt re-polish the widget, so an unchanged
        // result is skipped.
        if (widget->styleSheet() != wanted)
            widget->setStyleSheet(wanted);
    });
}

QString AppTheme::css(const QColor& colour)
{
    return ::css(colour);
}

// Unpolishing and polishing makes the style re-read dynamic-property selectors such as
// [error="true"], which Qt does not re-evaluate on its own when a property changes.
void AppTheme::repolish(QWidget* widget)
{
    if (!widget)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void AppTheme::setError(QWidget* field, bool error)
{
    // Setting the same state again is a no-op, so repeated calls do not re-polish the field.
    if (!field || field->property("error").toBool() == error)
        return;
    field->setProperty("error", error);
    static const QString edgeName = QStringLiteral("errorInsideFocus");
    // The filter is found by its object name among the direct children, so a field gets at most
    // one, however often its error state toggles. It stays installed after the error is cleared.
    if (error && !field->findChild<QObject*>(edgeName, Qt::FindDirectChildrenOnly)) {
        auto* edge = new ErrorInsideFocus(field);
        edge->setObjectName(edgeName);
        field->installEventFilter(edge);
    }
    repolish(field);
}

double AppTheme::contrastRatio(const QColor& a, const QColor& b)
{
    return InkContrast::ratio(a, b);
}

QColor AppTheme::readableOn(const QColor& ink, const QColor& background, double ratio)
{
    return InkContrast::readableOn(ink, background, ratio);
}

// Checks against the active theme's page and cards with no tint, at the 4.5:1 text ratio.
QColor AppTheme::readableInk(const QColor& ink)
{
    return readableThrough(active(), ink, Qt::transparent, 4.5);
}

// For ink drawn on a translucent tint laid over the page or a card; the tint is composited over
// each backdrop before the contrast is checked.
QColor AppTheme::readableInk(const QColor& ink, const QColor& tint)
{
    return readableThrough(active(), ink, tint, 4.5);
}

// Works on any ThemeData rather than the active one, so it can be used while building a theme,
// before apply.
QColor AppTheme::readableInk(const ThemeData& theme, const QColor& ink, double ratio)
{
    return readableThrough(theme, ink, Qt::transparent, ratio);
}

QColor AppTheme::readableInk(const ThemeData& theme, const QColor& ink, const QColor& tint, double ratio)
{
    return readableThrough(theme, ink, tint, ratio);
}

// Scales whichever unit the font was given in. Pixel sizes are rounded and kept at least 1, for
// example 14 px × 1.5 = 21 px and 14 px × 0.01 = 1 px. A font with neither a pixel nor a point
// size comes back unchanged.
QFont scaledFont(QFont font, double factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

// A point-sized font is first switched to a pixel size equal to its line height, so the loop can
// step in whole pixels. The size then drops 1 px at a time until the text fits the width or
// smallestPixelSize is reached, so the result can still be wider than width. For example, text 120
// px wide at 16 px in a width of 100 shrinks until it fits.
QFont fittedFont(QFont font, const QString& text, int width, int smallestPixelSize)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontMetrics(font).height());
    while (font.pixelSize() > smallestPixelSize && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}
