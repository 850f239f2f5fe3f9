/*
 * Builds and shares a staff member's monthly pay slip as a PDF. payFor turns the month's
 * attendance counts into paid days and a net salary, pro rata over the calendar days of the month.
 * build first refuses, through refusal, a staff member whose salary could not be read. It then
 * lays out the business header, a details box, the attendance and salary tables, the net box and a
 * footer. fileName derives a file name from the staff name, year and month. share builds the
 * bytes, hands them to the share service and turns a failed share into an OperationError.
 */
#include "documents/pay_slip_pdf.h"

#include "core/state/operation_error.h"
#include "core/utils/shown_text.h"
#include "data/models/unreadable_rows.h"
#include "documents/share_service.h"
#include "pdf/pdf_service.h"
#include "pdf/pdf_table.h"

#include <QDate>
#include <QLocale>

namespace {

const QColor paySlipRule(0xE0, 0xE0, 0xE0);
const QColor paySlipFooterInk(0x75, 0x75, 0x75);
const PdfTextStyle base = PdfTextStyle().sized(10);

// A linear search by status name: a status absent from the summary counts 0, and with duplicate
// names the first one wins.
int countOf(const AttendanceSummary& counts, const char* status)
{
    for (const auto& [name, count] : counts) {
        if (name == QLatin1String(status))
            return count;
    }
    return 0;
}

PdfBlockPtr businessHeader(const std::optional<BusinessProfile>& profile)
{
    // Without a profile the header shows a fixed default name; the address and phone lines appear
    // only when a profile has them non-empty.
    QList<PdfBlockPtr> lines { pdfText(profile ? profile->name : QStringLiteral("Kestova"), base.bold().sized(18)) };
    if (profile && !profile->address.isEmpty())
        lines << pdfText(profile->address, base);
    if (profile && !profile->phone.isEmpty())
        lines << pdfText(QStringLiteral("Tel: ") + profile->phone, base);
    QList<PdfRowItem> items { PdfRowItem::flex(pdfColumn(lines)) };
    const QImage logo = PdfService::profileLogo(profile);
    // The logo takes a fixed 60-point column on the right only when PdfService::profileLogo gives
    // a non-null image.
    if (!logo.isNull())
        items << PdfRowItem::fixed(pdfImage(logo, QSizeF(60, 60)), 60);
    return pdfRow(items, 12, Qt::AlignVCenter);
}

PdfBlockPtr detailsBox(const Staff& staff, const QString& period)
{
    QList<PdfBlockPtr> left {
        PdfService::pdfLabelValue(QStringLiteral("Employee"), staff.name),
        PdfService::pdfLabelValue(QStringLiteral("Role"), staff.role.isEmpty() ? QStringLiteral("—") : staff.role),
    };
    // The joining date row is left out when the staff member has none.
    if (staff.joiningDate)
        left << PdfService::pdfLabelValue(
            QStringLiteral("Joining Date"),
            QLocale(QLocale::English, QLocale::UnitedStates).toString(staff.joiningDate->date(), QStringLiteral("d MMM yyyy")));
    const PdfBlockPtr right = pdfColumn({
        PdfService::pdfLabelValue(QStringLiteral("Pay Period"), period),
        PdfService::pdfLabelValue(QStringLiteral("Monthly Salary"), PdfService::fmt(staff.salary)),
    });
    PdfBoxStyle box;
    box.fill = QColor(0xF5, 0xF5, 0xF5);
    box.radius = 4;
    box.insets = QMarginsF(12, 12, 12, 12);
    return pdfBox(pdfRow({ PdfRowItem::flex(pdfColumn(left)), PdfRowItem::natural(right) }, 16), box);
}

PdfBlockPtr boxedTable(QList<double> weights, const QStringList& header, const QList<QStringList>& rows)
{
    PdfTable table;
    table.weights = std::move(weights);
    table.style.border = paySlipRule;
    table.style.borderWidth = 1;
    table.style.cellInsets = QMarginsF(0, 0, 0, 0); // the rows pad their own cells
    table.header = PdfService::pdfTableHeaderRow(header);
    for (const QStringList& row : rows)
        table.rows << PdfService::pdfTableRow(row);
    return pdfTable(table);
}

// A green-filled box with the label and the amount in bold 14-point type on one line, the amount
// right-aligned.
PdfBlockPtr netBox(Money net)
{
    PdfBoxStyle box;
    box.fill = QColor(0xE8, 0xF5, 0xE9);
    box.radius = 4;
    box.insets = QMarginsF(12, 12, 12, 12);
    const PdfTextStyle strong = base.bold().sized(14);
    return pdfBox(pdfRow({ PdfRowItem::flex(pdfText(QStringLiteral("NET SALARY"), strong)),
                           PdfRowItem::natural(pdfText(PdfService::fmt(net), strong.aligned(Qt::AlignRight))) },
                         12, Qt::AlignVCenter),
                  box);
}

} // namespace

PaySlipPdf::Pay PaySlipPdf::payFor(Money salary, int year, int month, const AttendanceSummary& counts)
{
    Pay pay;
    pay.present = countOf(counts, "present");
    pay.halfDays = countOf(counts, "half_day");
    pay.absent = countOf(counts, "absent");
    pay.leave = countOf(counts, "leave");
    // Half days count as half: 20 present and 3 half days give 21.5 paid days. Absent and leave
    // days are counted but not paid.
    pay.paidDays = pay.present + 0.5 * pay.halfDays;
    // The divisor is the month's calendar days (28 to 31), not its working days.
    pay.daysInMonth = QDate(year, month, 1).daysInMonth();
    // perDay is only shown on the slip; net is worked out from the salary directly below, not from
    // perDay.
    pay.perDay = salary.share(1, pay.daysInMonth);
    // Divided last, one rounding: a net of a half paisa (123.50 x 10.5 / 30) is a half and is
    // rounded up, not a hair short of it.
    pay.net = salary.share(pay.paidDays, pay.daysInMonth);
    return pay;
}

QString PaySlipPdf::dayFigure(double days)
{
    // Up to 15 significant digits, with ".0" added to whole numbers: 21 prints "21.0" and 21.5
    // prints "21.5".
    QString text = QString::number(days, 'g', 15);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString PaySlipPdf::periodOf(int year, int month)
{
    // The full English month name followed by the year, whatever the system language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
}

QString PaySlipPdf::refusal(const Staff& staff)
{
    // Only an unreadable salary refuses; an empty result means the slip can be made.
    if (!UnreadableRows::marks(staff, QStringLiteral("salary")))
        return {};
    // An unreadable or empty name is replaced by a generic phrase; otherwise shownLine prepares
    // the name for a single line of the message.
    const QString name = UnreadableRows::marks(staff, QStringLiteral("name")) || staff.name.isEmpty()
                             ? QStringLiteral("this staff member")
                             : shownLine(staff.name);
    return QStringLiteral("The monthly salary of %1 cannot be read. Open the staff member and enter it to make a pay slip.")
        .arg(name);
}

PdfDocument PaySlipPdf::build(const Staff& staff, int year, int month, const AttendanceSummary& counts,
                              const std::optional<BusinessProfile>& profile)
{
    // The refusal is thrown before any layout, so no document is produced, and the message reaches
    // the caller in an OperationError.
    if (const QString refused = refusal(staff); !refused.isEmpty())
        throw OperationError(refused);
    const QString period = periodOf(year, month);
    const Pay pay = payFor(staff.salary, year, month, counts);
    const QString paidDays = dayFigure(pay.paidDays);
    // The column runs top to bottom; pdfFlexSpace separates the closing rule and footer from the
    // content above them.
    const PdfBlockPtr body = pdfColumn({
        businessHeader(profile),
        pdfSpace(12),
        pdfHRule(1, paySlipRule),
        pdfSpace(8),
        pdfText(QStringLiteral("PAY SLIP — ") + period, base.bold().sized(14).aligned(Qt::AlignHCenter)),
        pdfSpace(16),
        detailsBox(staff, period),
        pdfSpace(16),
        pdfText(QStringLiteral("Attendance Summary"), base.bold().sized(12)),
        pdfSpace(8),
        boxedTable({ 1, 1, 1, 1, 1 },
                   { QStringLiteral("Present"), QStringLiteral("Half Day"), QStringLiteral("Absent"), QStringLiteral("Leave"),
                     QStringLiteral("Working Days") },
                   { { QString::number(pay.present), QString::number(pay.halfDays), QString::number(pay.absent),
                       QString::number(pay.leave), paidDays } }),
        pdfSpace(16),
        pdfText(QStringLiteral("Salary Calculation"), base.bold().sized(12)),
        pdfSpace(8),
        boxedTable({ 2, 1 }, { QStringLiteral("Description"), QStringLiteral("Amount") },
                   { { QStringLiteral("Monthly Salary (Gross)"), PdfService::fmt(staff.salary) },
                     { QStringLiteral("Per Day (") + PdfService::fmtNum(staff.salary) + QStringLiteral(" ÷ ")
                           + QString::number(pay.daysInMonth) + QStringLiteral(")"),
                       PdfService::fmt(pay.perDay) },
                     { QStringLiteral("Working Days"), paidDays } }),
        pdfSpace(12),
        netBox(pay.net),
        pdfFlexSpace(),
        pdfHRule(1, paySlipRule),
        pdfSpace(6),
        pdfText(QStringLiteral("Generated by Kestova • ") + period, base.sized(9).colored(paySlipFooterInk).aligned(Qt::AlignHCenter)),
    });
    PdfPageSetup setup;
    // 32-point margins on every side.
    setup.margins = QMarginsF(32, 32, 32, 32);
    return PdfDocument::layout(body, setup);
}

QString PaySlipPdf::fileName(const QString& staffName, int year, int month)
{
    QString name;
    // Each code point outside ASCII letters, digits and underscore becomes "_", one per code
    // point, so a character outside the BMP gives a single underscore. Example: "A.B C" gives
    // "A_B_C".
    for (char32_t c : staffName.toUcs4()) {
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        name += word ? QChar(char16_t(c)) : QChar(u'_');
    }
    return QStringLiteral("payslip_") + name + QLatin1Char('_') + QString::number(year)
           + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral(".pdf");
}

ShareOutcome PaySlipPdf::share(ShareService& service, QWidget* parent, const Staff& staff, int year, int month,
                               const AttendanceSummary& counts, const std::optional<BusinessProfile>& profile)
{
    // The whole document is built and serialized before sharing; a refusal from build propagates
    // as its OperationError.
    const QByteArray bytes = PaySlipPdf::build(staff, year, month, counts, profile).toPdf(QStringLiteral("Pay Slip"));
    const ShareOutcome outcome = service.shareBytes(parent, bytes, PaySlipPdf::fileName(staff.name, year, month));
    // A failed share becomes an OperationError carrying the service's error text; any other
    // outcome is returned to the caller.
    if (outcome.failed())
        throw OperationError(outcome.error);
    return outcome;
}
