/*
 * Shared text helpers and ready-made blocks for the program's PDF documents. Money is written with
 * US-English grouping; a double is first rounded to paise with shownPaise. documentFileName builds
 * a file name from the number or id. pdfLabelValue measures a blank of the bold face to use as its
 * row gap. The table-row helpers wrap each text in a 6-point padded box.
 */
#include "pdf/pdf_service.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_table.h"
#include "data/models/business_profile.h"

#include <QFontMetricsF>
#include <QImage>

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

QString PdfService::fmt(Money value)
{
    // Example: 1234 rupees gives "₹1,234.00".
    return QStringLiteral("₹") + fmtNum(value);
}

QString PdfService::fmtNum(Money value)
{
    // Built once. US English groups by thousands with commas and uses a point for decimals.
    static const QLocale thousands(QLocale::English, QLocale::UnitedStates);
    return thousands.toString(value.rupees(), 'f', 2);
}

QString PdfService::fmt(double value)
{
    // The double goes through shownPaise to Money, so it rounds as on screen.
    return fmt(shownPaise(value));
}

QString PdfService::fmtNum(double value)
{
    return fmtNum(shownPaise(value));
}

QString PdfService::fmtQty(double value)
{
    return formatQuantity(value);
}

bool PdfService::v(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QString PdfService::documentFileName(const QString& documentNumber, const QString& id)
{
    // Matches every character outside letters, digits, "_" and "-"; "INV/24 01" becomes
    // "INV_24_01.pdf".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    Q_ASSERT(unsafe.isValid());
    // An empty number falls back to the id.
    QString name = documentNumber.isEmpty() ? id : documentNumber;
    return name.replace(unsafe, QStringLiteral("_")) + QStringLiteral(".pdf");
}

QImage PdfService::profileLogo(const std::optional<BusinessProfile>& profile)
{
    return profile ? pdfReadImage(profile->logoPath) : QImage();
}

PdfBlockPtr PdfService::pdfLabelValue(const QString& label, const QString& value)
{
    const PdfTextStyle base = PdfTextStyle().sized(10);
    // A laid-out line loses its trailing blank, so the blank after ": " is the gap of the row.
    PdfFonts::ensureLoaded();
    // Measured in the bold face, since the blank ends the bold label.
    const double blank = QFontMetricsF(PdfFonts::fontFor(base.bold()), PdfFonts::measuringDevice()).horizontalAdvance(u' ');
    return pdfColumn({ pdfRow({ PdfRowItem::natural(pdfText(label + QLatin1Char(':'), base.bold())),
                                PdfRowItem::natural(pdfText(value, base)) },
                              blank),
                       pdfSpace(4) });
}

namespace {

PdfTableRow paddedRow(const QStringList& texts, const PdfTextStyle& style, const QColor& fill)
{
    PdfBoxStyle padding;
    // 6 points on every side of the text.
    padding.insets = QMarginsF(6, 6, 6, 6);
    PdfTableRow row;
    row.fill = fill;
    for (const QString& text : texts)
        row.cells << pdfBox(pdfText(text, style), padding);
    return row;
}

} // namespace

PdfTableRow PdfService::pdfTableHeaderRow(const QStringList& texts)
{
    // The header row is bold on a light grey fill.
    return paddedRow(texts, PdfTextStyle().sized(10).bold(), QColor(0xEE, 0xEE, 0xEE));
}

PdfTableRow PdfService::pdfTableRow(const QStringList& texts)
{
    // The invalid colour leaves the row unfilled, so the table's bands, if any, can apply.
    return paddedRow(texts, PdfTextStyle().sized(10), {});
}
