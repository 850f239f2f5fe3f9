// Every text of the printed documents reads on what it is printed on: 4.5:1, or 3:1 for large
// text (18 points, or 14 bold). The invoices and the business report have their own such checks.
#include "documents/holiday_list_pdf.h"
#include "documents/label_sheet.h"
#include "documents/pay_slip_pdf.h"
#include "documents/report_documents.h"

#include "support/pdf_inks.h"

#include <QPageSize>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A fixed export time keeps each report's generated-at text the same on every run.
const QDateTime inkExportTime(QDate(2026, 12, 17), QTime(15, 11));

// A row in profit and one at a loss, so that both the green and the red are printed.
template <typename Row>
QList<Row> gainAndLossRows()
{
    // The gain row earns 4,000 - 2,500 = 1,500 and the loss row 1,000 - 1,800 = -800, so each
    // report shows one profit and one loss; Row must have these four fields.
    Row gain;
    gain.productName = QStringLiteral("Pens");
    gain.revenue = Money::fromRupees(4000);
    gain.cogs = Money::fromRupees(2500);
    gain.quantity = 3;
    // Copying the gain row carries its quantity of 3, and any other field, over to the loss row.
    Row loss = gain;
    loss.productName = QStringLiteral("Ink");
    loss.revenue = Money::fromRupees(1000);
    loss.cogs = Money::fromRupees(1800);
    return {gain, loss};
}

// Against a minimum stock of 5, stocks of 10, 2 and 0 give one row above the minimum, one below it
// and one with nothing left.
QList<InventoryReportItem> stockOfEachClass()
{
    QList<InventoryReportItem> items;
    for (const auto& [name, stock] : {std::pair{"Fine", 10.0}, std::pair{"Low", 2.0}, std::pair{"Out", 0.0}}) {
        InventoryReportItem item;
        item.name = QString::fromUtf8(name);
        item.stock = stock;
        item.minStock = 5;
        item.buyPrice = Money::fromRupees(600);
        item.sellPrice = Money::fromRupees(900);
        items << item;
    }
    return items;
}

BusinessProfile inkProfile()
{
    BusinessProfile profile;
    profile.name = QStringLiteral("Asha Stores");
    profile.address = QStringLiteral("12 MG Road, Pune");
    profile.phone = QStringLiteral("98200 00000");
    return profile;
}

// Each document is kept as a function that lays it out, so its pages are built inside the test and
// the name labels any failure.
struct PrintedDocument {
    const char* name;
    std::function<QList<PdfPage>()> pages;
};

const PrintedDocument printedDocuments[] = {
    {"sales report",
     [] { return ReportDocuments::sales(gainAndLossRows<SalesReportItem>(), "December", inkProfile(), inkExportTime).pages; }},
    {"profit and loss, overall profit",
     [] { return ReportDocuments::profitAndLoss(gainAndLossRows<PLReportItem>(), "December", inkProfile(), inkExportTime).pages; }},
    {"profit and loss, overall loss",
     [] {
         // mid(1) drops the gain row and leaves only the -800 row, so the overall result comes out
         // as a loss.
         return ReportDocuments::profitAndLoss(gainAndLossRows<PLReportItem>().mid(1), "December", inkProfile(), inkExportTime).pages;
     }},
    {"inventory report", [] { return ReportDocuments::inventory(stockOfEachClass(), inkProfile(), inkExportTime).pages; }},
    {"pay slip",
     [] {
         Staff staff;
         staff.name = QStringLiteral("Ravi");
         staff.role = QStringLiteral("Cashier");
         staff.salary = Money::fromRupees(18000);
         return PaySlipPdf::build(staff, 2026, 12, {{"present", 20}, {"half_day", 2}}, inkProfile()).pages;
     }},
    {"holiday list",
     [] {
         Holiday fair;
         fair.name = QStringLiteral("Fair");
         fair.date = QDate(2026, 3, 26);
         fair.isRecurringYearly = true;
         fair.overtimePercent = 50;
         fair.notes = QStringLiteral("Half staff");
         return HolidayListPdf::build({fair}, 2026).pages;
     }},
    {"label sheet",
     [] {
         // The label sheet's layout returns its list of pages directly, laid out on an A4 page
         // measured in points.
         return LabelSheet::layout({{QStringLiteral("Blue pen"), QStringLiteral("PEN-1"), QStringLiteral("PEN-1"), 2}},
                                   QPageSize(QPageSize::A4).size(QPageSize::Point));
     }},
};

} // namespace

TEST(PrintedInks, EveryTextOfEveryDocumentReadsOnWhatItIsPrintedOn)
{
    for (const PrintedDocument& document : printedDocuments) {
        const QList<PdfPage> pages = document.pages();
        // An empty page list would pass the loop below without checking anything, so it stops the
        // test.
        ASSERT_FALSE(pages.isEmpty()) << document.name;
        // Comparing with an empty list prints, in the failure message, each text that misses its
        // contrast.
        for (const PdfPage& page : pages)
            EXPECT_EQ(pdfUnreadableTexts(page), QStringList()) << document.name;
    }
}
