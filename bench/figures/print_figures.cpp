// Prints every money figure a seeded file shows or prints: the dashboard, each report period,
// the party pages of a sample of parties, a sample of documents and the text of a few PDFs
// (through pdftotext). Run over copies of the same file by two builds, the outputs diff to
// nothing when a change moves no figure:
//     kestova_print_figures <copy of seeded_v1.db> <folder for the PDFs> > figures.txt
// The figures are printed as shown (formatCurrency, formatCurrencyCompact) and as the record
// holds them, whatever type that is.
#include "core/utils/formatters.h"
#include "data/database/database_helper.h"
#include "data/repositories/business_profile_repository.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "documents/pdf_generator.h"
#include "documents/report_documents.h"
#include "documents/reports_pdf.h"
#include "documents/transaction_pdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cstdio>
#include <type_traits>

namespace {

// Every figure and PDF text goes through this one buffered stream; main flushes it before
// returning, so stdout holds the lines in the order they were made.
QTextStream out(stdout);

template <class T>
QString held(const T& value)
{
    // Arithmetic values print as a double with six decimals (1234.5 gives 1234.500000); any other
    // type must offer rupees(), whose result prints the same way.
    if constexpr (std::is_arithmetic_v<T>)
        return QString::number(double(value), 'f', 6);
    else
        return QString::number(value.rupees(), 'f', 6);
}

template <class T>
QString figure(const T& value)
{
    // Three renderings joined by " | ": the shown text, the compact text and the held value, so a
    // diff tells whether a change moved what the user sees, what the record holds, or both.
    return formatCurrency(value) + QStringLiteral(" | ") + formatCurrencyCompact(value) + QStringLiteral(" | ") + held(value);
}

template <class T>
QString figure(const std::optional<T>& value)
{
    // An absent value prints "none" instead of being skipped, so a figure that appears or vanishes
    // still shows as a changed line.
    return value ? figure(*value) : QStringLiteral("none");
}

void line(const QString& label, const QString& text)
{
    out << label << ": " << text << '\n';
}

// Totals come first, then each item in the document's order. Items are labelled by product name,
// so two lines of one product share a label and stay apart only by their order.
void printDocument(const QString& label, const AppTransaction& t)
{
    line(label + QStringLiteral(" total"), figure(t.totalAmount));
    line(label + QStringLiteral(" paid"), figure(t.paidAmount));
    line(label + QStringLiteral(" balance"), figure(t.balanceDue()));
    for (const TransactionItem& i : t.items) {
        const QString l = label + QStringLiteral(" line ") + i.productName;
        line(l + QStringLiteral(" price"), figure(i.price));
        line(l + QStringLiteral(" gst"), figure(i.gstAmount));
        line(l + QStringLiteral(" discount"), figure(i.discountAmount));
        line(l + QStringLiteral(" total"), figure(i.total));
        // Quantities are not money, so they go through formatQuantity rather than figure.
        line(l + QStringLiteral(" quantity"), formatQuantity(i.quantity));
    }
}

// Takes any range whose rows have productName, categoryName, revenue, cogs and quantity; it is
// used for the sales, profit-and-loss and per-customer rows alike.
void printRows(const QString& label, const auto& rows)
{
    for (const auto& r : rows) {
        const QString l = label + QLatin1Char(' ') + r.productName + QLatin1Char('/') + r.categoryName;
        line(l + QStringLiteral(" revenue"), figure(r.revenue));
        line(l + QStringLiteral(" cogs"), figure(r.cogs));
        line(l + QStringLiteral(" quantity"), formatQuantity(r.quantity));
    }
}

void printPdf(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QFile file(path);
    // A failed open or a short write prints "not written" and skips the text extraction for that
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        line(name, QStringLiteral("not written"));
        return;
    }
    file.close();
    QProcess text;
    // pdftotext keeps the layout and writes the text to its standard output ("-"), which is read
    // back here. If it cannot start, the block prints with nothing between its markers.
    text.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    text.waitForFinished(-1);
    out << "--- pdf " << name << " ---\n" << QString::fromUtf8(text.readAllStandardOutput()) << "--- end ---\n";
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kestova_print_figures <database> <pdf folder>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // The result is not checked; a folder that cannot be made shows later as "not written" lines.
    QDir().mkpath(folder);
    // The seeded span's last evening, as the benchmarks read it.
    const QDateTime now(QDate(2025, 12, 31), QTime(21, 0));
    // A fixed clock makes periods such as today or this month cover the same days at every run, so
    // two runs' outputs can be diffed.
    const Clock clock = [now] { return now; };
    DatabaseHelper helper(path);
    TransactionRepository transactions(helper, clock);

    // All reads run in one call on the database thread's connection, through the repositories' On
    // variants that take it directly.
    helper.runSync([&](QSqlDatabase& db) {
        // The profile may be absent; the report and document builders take it as an optional.
        const std::optional<BusinessProfile> profile = BusinessProfileRepository(helper).getProfileOn(db);
        for (const PeriodFilter period : allPeriodFilters()) {
            // No bounds are given for a custom period here, so it is skipped.
            if (period == PeriodFilter::custom)
                continue;
            // The period's label prefixes its lines and names its PDFs and titles.
            const QString p = label(period);
            const HomeStats home = transactions.getHomeStatsOn(db, period);
            line(p + QStringLiteral(" home received"), figure(home.received));
            line(p + QStringLiteral(" home to collect"), figure(home.toCollect));
            line(p + QStringLiteral(" home to pay"), figure(home.toPay));
            const ReportStats stats = transactions.getReportStatsOn(db, period);
            for (const auto& [key, value] : stats.entries())
                line(p + QStringLiteral(" report ") + key, figure(value));
            const auto sales = transactions.getSalesReportOn(db, period);
            printRows(p + QStringLiteral(" sales"), sales);
            const auto pl = transactions.getPLReportOn(db, period);
            printRows(p + QStringLiteral(" pl"), pl);
            for (const TopProduct& top : transactions.getTopProductsOn(db, period))
                line(p + QStringLiteral(" top %1 ").arg(top.rank) + top.productName, figure(top.revenue));
            for (const RevenueChartPoint& point : transactions.getRevenueChartDataOn(db, period))
                line(p + QStringLiteral(" chart ") + point.label, figure(point.amount));
            // PDFs for two periods only, to keep the output bounded.
            if (period == PeriodFilter::thisMonth || period == PeriodFilter::allTime) {
                printPdf(folder, QStringLiteral("overview_") + p, ReportsPdf::build(now, p, profile, stats.entries()).toPdf());
                printPdf(folder, QStringLiteral("sales_") + p, ReportDocuments::sales(sales, p, profile, now).toPdf());
                printPdf(folder, QStringLiteral("pl_") + p, ReportDocuments::profitAndLoss(pl, p, profile, now).toPdf());
            }
        }
        // The kind is printed as its integer value.
        for (const KpiType kpi : { KpiType::received, KpiType::toCollect, KpiType::toPay })
            line(QStringLiteral("kpi %1").arg(int(kpi)), figure(transactions.getFigureTotalOn(db, kpi)));

        const auto inventory = transactions.getInventoryReportOn(db);
        for (const InventoryReportItem& item : inventory) {
            line(QStringLiteral("inventory ") + item.id + QStringLiteral(" buy"), figure(item.buyPrice));
            line(QStringLiteral("inventory ") + item.id + QStringLiteral(" sell"), figure(item.sellPrice));
            // Stock value and potential revenue come from the item's own methods, not from stored
            // columns.
            line(QStringLiteral("inventory ") + item.id + QStringLiteral(" stock value"), figure(item.stockValue()));
            line(QStringLiteral("inventory ") + item.id + QStringLiteral(" potential"), figure(item.potentialRevenue()));
        }
        printPdf(folder, QStringLiteral("inventory"), ReportDocuments::inventory(inventory, profile, now).toPdf());

        // The party pages of every seventh customer and supplier, up to twenty of each.
        const QList<Customer> customers = CustomerRepository(helper).getAllCustomersOn(db);
        // Every seventh party, at most twenty: with 10 customers the indices are 0 and 7; with 200
        // they run 0, 7, … 133 and stop there, as shown reaches 20.
        for (qsizetype i = 0, shown = 0; i < customers.size() && shown < 20; i += 7, ++shown) {
            const QString c = QStringLiteral("customer ") + customers[i].id;
            const CustomerStats stats = transactions.getCustomerStatsOn(db, customers[i].id);
            line(c + QStringLiteral(" paid"), figure(stats.paid));
            line(c + QStringLiteral(" outstanding"), figure(stats.outstanding));
            line(c + QStringLiteral(" returns"), figure(stats.returns));
            printRows(c + QStringLiteral(" bought"),
                      transactions.getSalesReportOn(db, PeriodFilter::allTime, std::nullopt, std::nullopt, customers[i].id));
            for (const AppTransaction& t : transactions.getAllTransactionsOn(db, std::nullopt, customers[i].id))
                printDocument(c + QLatin1Char(' ') + t.id, t);
        }
        const QList<Vendor> vendors = VendorRepository(helper).getAllVendorsOn(db);
        // Suppliers get the same stats type as customers; no bought rows are printed for them.
        for (qsizetype i = 0, shown = 0; i < vendors.size() && shown < 20; i += 7, ++shown) {
            const QString v = QStringLiteral("vendor ") + vendors[i].id;
            const CustomerStats stats = transactions.getVendorStatsOn(db, vendors[i].id);
            line(v + QStringLiteral(" paid"), figure(stats.paid));
            line(v + QStringLiteral(" outstanding"), figure(stats.outstanding));
            line(v + QStringLiteral(" returns"), figure(stats.returns));
            for (const AppTransaction& t : transactions.getAllTransactionsOn(db, std::nullopt, vendors[i].id))
                printDocument(v + QLatin1Char(' ') + t.id, t);
        }

        // A sample of every kind of document, and the PDFs of a few.
        const std::optional<InvoiceTemplate> invoiceTemplate = InvoiceTemplateRepository(helper).getDefaultOn(db);
        // buildInvoicePdf takes a profile rather than an optional, so a default one stands in when
        // the file holds none.
        const BusinessProfile shop = profile.value_or(BusinessProfile());
        const QList<AppTransaction> all = transactions.getAllTransactionsOn(db);
        int pdfs = 0;
        // Every 997th document: a file of 100,000 documents gives the 101 at indices 0 through
        // 99,700.
        for (qsizetype i = 0; i < all.size(); i += 997) {
            const AppTransaction& t = all[i];
            printDocument(QStringLiteral("document ") + t.id, t);
            // Only the first twelve sampled documents that enter the figures get PDFs; the rest
            // print their figures only.
            if (pdfs < 12 && t.entersFigures()) {
                ++pdfs;
                printPdf(folder, QStringLiteral("document_") + t.id, TransactionPdf::build(t, profile).toPdf());
                // Invoice PDFs are built for sales and quotations only.
                if (t.type == TransactionType::sale || t.type == TransactionType::quotation)
                    printPdf(folder, QStringLiteral("invoice_") + t.id, PdfGenerator::buildInvoicePdf(shop, invoiceTemplate, t));
            }
        }
    });
    // Writes out what the stream still buffers before main returns.
    out.flush();
    return 0;
}
