#pragma once

// The sales, profit-and-loss and inventory report documents: the business header once on the
// first page, the document's body, "Kestova" and "Page i of n" at the foot of every page, on A4
// with 36-point margins. Long tables break between rows with their title row only at the start.
// Pure layout: callable off the UI thread; fonts that cannot load throw OperationError.

#include "pdf/pdf_document.h"
#include "data/models/business_profile.h"
#include "data/models/report_rows.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace ReportDocuments {

enum class Kind { sales, profitAndLoss, inventory };

PdfDocument sales(const QList<SalesReportItem>& items, const QString& periodLabel,
                  const std::optional<BusinessProfile>& profile, const QDateTime& time);
PdfDocument profitAndLoss(const QList<PLReportItem>& items, const QString& periodLabel,
                          const std::optional<BusinessProfile>& profile, const QDateTime& time);
PdfDocument inventory(const QList<InventoryReportItem>& items, const std::optional<BusinessProfile>& profile,
                      const QDateTime& time);

// "sales_report_", "pl_report_" or "inventory_report_", the time's yyyyMMdd, ".pdf".
QString fileName(Kind kind, const QDateTime& time);
// The document's title in the PDF's metadata.
QString title(Kind kind);

} // namespace ReportDocuments
