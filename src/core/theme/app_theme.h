#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <functional>

class QObject;
class QWidget;

// The colour roles of a Material 3 scheme, as screens read them.
struct ColorScheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceDim, surfaceBright;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer;
    QColor surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant, shadow, scrim;
    QColor inverseSurface, inverseOnSurface, inversePrimary, surfaceTint;
};

// The fixed colours of the brand, the statuses and the categories: the same in both themes, since
// a status or a category is told by its hue. Each is named by what it marks; where two marks share
// a value, the second is set from the first. Where one is text, readableInk makes it legible.
struct AccentColors {
    // The brand (the scheme's primary), its pale tint, and the dark ink of headings and totals.
    QColor brand, brandTint, headingInk;
    // The light theme's caption ink and hairline, for what draws them in both themes.
    QColor captionInk, hairline;
    // Errors, destructive actions and what has run out (an expired contract, an overdue task);
    // what is paid, received or done; what waits on someone (pending, to collect); the mark of a
    // notice.
    QColor danger, settled, caution, noticeMark;
    // The spending of the expense screens, in the danger's red.
    QColor expenseInk;
    // The staff screens' statuses: good (present, approved, done), pending (half day, medium),
    // bad (absent, rejected, high priority), cancelled (also unpaid leave), leave, holiday; the
    // performance and the leaves actions, and the pay slip's.
    QColor goodStatus, pendingStatus, badStatus, cancelledStatus, leaveStatus, holidayStatus;
    QColor performanceMark, leavesAction, paySlipAction;
    // The border of the shop's logo, in the leave status's blue.
    QColor logoRing;
    // Money going out or owed (refunds, returns, purchases, to pay, a balance due); a loss and the
    // reports' out-of-stock count; the purchases of the reports; a profit.
    QColor outgoing, lossInk, outOfStockInk, purchaseInk, profitInk;
    // Out of stock in the product list's filter, a code that cannot be drawn, a converted invoice.
    QColor outOfStockStatus, codeError, convertedStatus;
    // The pale tints behind status chips, badges and banners (50 tones).
    QColor settledTint, outgoingTint, noticeTint, pendingTint, infoTint;

    // Single purposes: a quotation among a party's transactions, the cost of goods and the reports'
    // low stock, the low stock of the lists and the dashboard, the revenue, the returns, the net
    // revenue, a chosen filter chip; the ink on the info tint and on the settled tint, the low
    // stock banner's ink and the notices' ink.
    QColor quotationInk, costInk, lowStockInk, lowStock, revenueInk, returnsInk, netRevenueInk, chosenChipInk;
    QColor infoInk, successInk, lowStockBannerInk, noticeInk;
    // Softer tones: disabled settled and outgoing buttons, the profit and loss bars, the
    // performance meter's track, the notice border, the purchases' tint and the net revenue's.
    QColor settledDisabled, outgoingDisabled, profitBar, lossBar, ratingTrack, noticeEdge, purchaseTint, netRevenueTint;
    // The customers' list tiles, in the purchases' purple and its tint.
    QColor customerTile, customerTileTint;
    // The figures on the dark party gradients (paid, pending, returned) and the gradients' ends:
    // from the brand, and the supplier's from the purchases' purple.
    QColor gradientPaid, gradientPending, gradientReturned, brandGradientEnd, supplierGradientStart, supplierGradientEnd;
    // Greys: a cancelled status and its pale fill, a template's notes; the meter's track and the
    // fill of a disabled counter button, of a missing photo and the preview's rules; the bars'
    // track and the quiet badge, the preview's edge; out-of-stock and empty marks, the signature
    // line and a sheet's handle; done tasks and the calendar's cell lines; the broken photo's
    // fill and mark; the fields' and chips' tint; the year of a rating; a missing photo's mark and
    // a disabled counter button's ink.
    QColor cancelledInk, cancelledTint, noteInk;
    QColor meterFill, disabledFill, missingPhotoFill, previewRule;
    QColor quietFill, previewEdge, emptyMark, signatureLine, sheetHandle;
    QColor doneInk, calendarLine, brokenPhotoFill, brokenPhotoMark, fieldTint, ratingYearInk;
    QColor missingPhotoMark, disabledInk;
    // White: text and marks on the accent fills, the gradients and the photos, and its veils there
    // (captions at 70 %, the progress text and track, the preview's logo square, a hovered button).
    QColor onAccent, onAccentCaption, onAccentMuted, onAccentTrack, onAccentVeil, onAccentHover;
    // Black veils: the delete button over a photo, the pills on the gradients, the shadow under a
    // white bar.
    QColor photoScrim, pillShade, barShadow;
    // Veils of the hues: the refunded lines, the holidays' day, the chosen filter chip.
    QColor refundVeil, holidayVeil, chosenChipVeil;
    // Black: the codes' text, the backdrop of a photo, the darker choice of ink on a bright fill.
    QColor codeInk, photoBackdrop, darkerInk;
    // What is printed or scanned keeps paper colours in both themes: the white of the paper, of the
    // codes' quiet zone and of the onboarding's button bar, the preview's near-black ink, and the
    // camera's dark bar.
    QColor paper, printInk, scannerBar;
};

// The Material 3 type scale.
enum class TextStyle {
    DisplayLarge, DisplayMedium, DisplaySmall,
    HeadlineLarge, HeadlineMedium, HeadlineSmall,
    TitleLarge, TitleMedium, TitleSmall,
    BodyLarge, BodyMedium, BodySmall,
    LabelLarge, LabelMedium, LabelSmall,
};

// One look of the program. Both themes share shapes and sizes; only colours differ.
struct ThemeData {
    bool dark = false;
    ColorScheme colors;
    AccentColors accents;

    QColor pageBackground;
    QColor topBarBackground, topBarForeground;
    QColor cardFill, cardBorder;
    QColor fieldFill, fieldBorder, fieldLabel, fieldHint;
    QColor chipFill, chipBorder, chipLabel;
    QColor divider;
    QColor navigationBackground, navigationUnselected;
    QColor sheetBackground;
    QColor dialogBackground, dialogTitle;
    QColor messageBarBackground, messageBarText;
    // Emphasised amounts and totals: the fixed dark indigo in the light theme, a light indigo
    // that stays legible on the dark surfaces in the dark theme.
    QColor emphasisAmount;
    // The chosen row of a picker list.
    QColor selectedRowFill, selectedRowText;
    // The ring drawn around a focused control: at least 3:1 against the surfaces and against a
    // chosen item (a chosen row, the rail's chosen page, a checked chip in the brand blue).
    QColor focusRing;
    // The border of a focused field: the brand blue, lightened in the dark theme until it reads
    // at 3:1 on the fields and the surfaces around them.
    QColor fieldFocusBorder;
    // Captions, dates and empty-list texts: quieter than the body text, still legible on the
    // page, the cards and the dialogs.
    QColor secondaryText;
    // The brand blue where it is text (links, prices, text and outlined buttons): the blue itself
    // in the light theme, a lighter blue in the dark one, where the blue reads at about 2.6:1.
    QColor primaryInk;
    // The action buttons of the message bar ("Undo", "Retry").
    QColor messageBarAction;
    // Field errors and other error texts: the error red, lightened in the dark theme until it
    // reads on the page, the cards and the dialogs.
    QColor errorInk;
    // The light blue tint behind avatars and role chips, under primaryInk.
    QColor blueTint;
    // The pale red behind a total of spending.
    QColor spendingTint;
    // The empty part of a report's bars and of the profit margin's meter.
    QColor barTrack, meterTrack;
    // A quiet badge beside a name ("Disabled").
    QColor quietBadgeFill, quietBadgeInk;

    // Inter at the style's size and weight (Noto Sans where Inter is missing).
    QFont font(TextStyle style) const;
    // The colour a text of this style takes when the screen sets none.
    QColor textColor(TextStyle style) const;

    QPalette palette() const;
    // The one application style sheet for this theme.
    QString styleSheet() const;
};

// Builds the light and dark themes and applies one to the application.
//
// Styling hooks for widgets (all dynamic properties read by the style sheet):
//   QPushButton "variant": "" (raised), "outlined", "text", "fab"
//   input fields "error" = true        -> red border (use setError so the style updates); focused,
//                                         the focus border with a red line inside it
//   QLabel "role": "fieldLabel", "dialogTitle", "topBarTitle", "secondaryText"
//   QWidget "role": "topBar", "navigationBar"
//   QWidget "density" = "compact"       -> dense fields inside it (cart rows, line editors)
//   QListView/QTreeView "rows" = "padded" -> the list-row inner spacing on plain item rows
// Classes styled by name: Card, Chip, Divider, MessageBar, BottomSheet, Navigator.
class AppTheme {
public:
    AppTheme() = delete;

    static ThemeData lightTheme();
    static ThemeData darkTheme();

    static const QStringList& fontFamilies();

    // "light" and "dark" choose that theme; anything else follows the system.
    static bool resolveDark(const QString& mode, const QPalette& systemPalette);
    // Qt 6.4 cannot tell the system's colour scheme: a dark window colour means dark.
    static bool systemPrefersDark(const QPalette& systemPalette);

    // The theme applied last (the light theme before any).
    static const ThemeData& active();
    // Applies palette, font and style sheet to the whole application, then restyles what
    // follows the theme. With a window and a non-zero duration the change fades in over that window.
    static void apply(const ThemeData& theme, QWidget* window = nullptr, int transitionMs = 200);
    // Runs restyle now and again after every apply() while context lives: for the colours a
    // widget is given outside the application's style sheet (its own sheet, a palette, a pixmap).
    static void follow(QObject* context, std::function<void()> restyle);
    // Gives widget the style sheet sheet(theme) of the theme in force, now and after every switch.
    static void followSheet(QWidget* widget, std::function<QString(const ThemeData&)> sheet);

    // colour for a style sheet: #rrggbb when opaque, else rgba() with its alpha from 0 to 255.
    static QString css(const QColor& colour);

    // Marks an input field as in error (or not) and restyles it.
    static void setError(QWidget* field, bool error);
    // Re-reads the style sheet for a widget after one of its dynamic properties changed.
    static void repolish(QWidget* widget);

    // WCAG contrast ratio of two opaque colours (1 to 21).
    static double contrastRatio(const QColor& a, const QColor& b);
    // ink, keeping its hue, made lighter on a dark background or darker on a light one until
    // it reaches ratio against background; unchanged when it already does.
    static QColor readableOn(const QColor& ink, const QColor& background, double ratio = 4.5);
    // An accent for text, made readable on the active theme's page and cards.
    static QColor readableInk(const QColor& ink);
    // The same for a text on a chip or badge whose fill, tint, may be translucent over them.
    static QColor readableInk(const QColor& ink, const QColor& tint);
    // The same against a given theme, reaching ratio (3 is enough for icons and marks).
    static QColor readableInk(const ThemeData& theme, const QColor& ink, double ratio = 4.5);
    static QColor readableInk(const ThemeData& theme, const QColor& ink, const QColor& tint, double ratio = 4.5);
};

// A copy of font scaled by factor. The application font is pixel-sized, so its point size
// is -1: scale whichever size the font carries.
QFont scaledFont(QFont font, double factor);
// A copy of font made smaller, a pixel at a time down to smallestPixelSize, until text fits width:
// how a money figure meets a narrow place, where cutting it would change what it says.
QFont fittedFont(QFont font, const QString& text, int width, int smallestPixelSize);
