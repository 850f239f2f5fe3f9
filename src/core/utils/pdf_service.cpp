/*
 * Formats numbers and file names for the PDF documents; money and fractional quantities pass
 * through the money helper's rounding to paise before they are written.
 */
#include "core/utils/pdf_service.h"

#include "core/utils/money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

QString PdfService::fmt(double value)
{
    return QStringLiteral("₹") + fmtNum(value);
}

QString PdfService::fmtNum(double value)
{
    double rounded = Money::roundToPaise(value);
    // A tiny negative such as -0.001 rounds to -0.0, which compares equal to 0; assigning a plain
    // 0 drops the sign.
    if (rounded == 0)
        rounded = 0; // no "-0.00"
    static const QLocale thousands(QLocale::English, QLocale::UnitedStates);
    return thousands.toString(rounded, 'f', 2);
}

QString PdfService::fmtQty(double value)
{
    // Example: 3.0 gives "3" and 2.5 gives "2.50"; infinity and NaN take the second path.
    if (std::isfinite(value) && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(Money::roundToPaise(value), 'f', 2);
}

bool PdfService::v(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QString PdfService::documentFileName(const QString& documentNumber, const QString& id)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    Q_ASSERT(unsafe.isValid());
    // Example: number "INV/12 A" gives "INV_12_A.pdf".
    QString name = documentNumber.isEmpty() ? id : documentNumber;
    return name.replace(unsafe, QStringLiteral("_")) + QStringLiteral(".pdf");
}
