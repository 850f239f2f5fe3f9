#pragma once

// A member's pay slip for one month: the business header, the member's details, the month's
// attendance and the pay worked out from it, on one A4 page with 32-point margins.

#include "core/utils/money.h"
#include "pdf/pdf_document.h"
#include "data/models/business_profile.h"
#include "data/models/staff.h"
#include "data/repositories/staff_attendance_repository.h"

#include <QString>
#include <optional>

class QWidget;
class ShareService;
struct ShareOutcome;

namespace PaySlipPdf {

// The pay of a month: the salary over the month's calendar days, for each present day and half
// of each half day. Absent, leave, holiday and unmarked days earn nothing.
struct Pay {
    int present = 0;
    int halfDays = 0;
    int absent = 0;
    int leave = 0;
    double paidDays = 0;
    int daysInMonth = 0;
    Money perDay;
    Money net;
};
Pay payFor(Money salary, int year, int month, const AttendanceSummary& counts);

// A day figure with at least one decimal: 22.0, 21.5.
QString dayFigure(double days);

// "March 2025"
QString periodOf(int year, int month);

// Why no pay slip can be made for the member, or "" when one can: a salary that could not be
// read would be worked out as ₹0.
QString refusal(const Staff& staff);

// The document; throws OperationError with refusal() for a member it refuses. A profile's logo that is missing or no readable picture is left out.
PdfDocument build(const Staff& staff, int year, int month, const AttendanceSummary& counts,
                  const std::optional<BusinessProfile>& profile);

// "payslip_<name>_<yyyyMM>.pdf", every character of the name but an ASCII letter, digit or
// underscore turned into one "_".
QString fileName(const QString& staffName, int year, int month);

// Builds the document and hands it to the share layer under fileName(). Gives back the shared or
// cancelled outcome; throws OperationError when the document cannot be built or the share fails.
ShareOutcome share(ShareService& service, QWidget* parent, const Staff& staff, int year, int month,
                   const AttendanceSummary& counts, const std::optional<BusinessProfile>& profile);

} // namespace PaySlipPdf
