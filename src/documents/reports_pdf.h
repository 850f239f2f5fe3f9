#pragma once

// The overview report: "BUSINESS REPORT", the seven overview figures of the reports for one
// period under the business header, a note and the page footer, on A4 with 36-point margins.

#include "core/utils/money.h"
#include "pdf/pdf_document.h"
#include "data/models/business_profile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QWidget;
class ShareService;
struct ShareOutcome;

// Keyed figures, as ReportStats::entries() gives them; a missing key reads as 0, others are ignored.
using OverviewFigures = QList<std::pair<QString, Money>>;

namespace ReportsPdf {

// The document for the moment of the export. A profile's logo that is missing or is no
// readable picture is left out.
PdfDocument build(const QDateTime& time, const QString& periodLabel, const std::optional<BusinessProfile>& profile,
                  const OverviewFigures& figures);

// "report_" + the time's yyyyMMdd + ".pdf".
QString fileName(const QDateTime& time);

// Builds the document and hands it to the share layer under fileName(). Gives back the shared or
// cancelled outcome; throws OperationError when the document cannot be built or the share fails.
ShareOutcome share(ShareService& service, QWidget* parent, const QDateTime& time, const QString& periodLabel,
                   const std::optional<BusinessProfile>& profile, const OverviewFigures& figures);

} // namespace ReportsPdf
