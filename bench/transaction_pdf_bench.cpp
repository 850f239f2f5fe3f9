// Times the plain transaction document of a 5,000-line purchase (about 200 pages): the layout
// alone and the whole document written to bytes, with the fonts already loaded.
#include "pdf/pdf_fonts.h"
#include "documents/transaction_pdf.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the 5,000 lines outside any timed loop, so only the document code is measured. Quantity
// cycles through 1 to 7 and the price through 12.5 to 51.5 rupees. For i = 1 that gives 2 × 13.5.
AppTransaction longPurchase()
{
    AppTransaction purchase;
    purchase.id = QStringLiteral("5d0c7f3e-2a9b-4c1d-8e6f-7a8b9c0d1e2f");
    purchase.invoiceNumber = QStringLiteral("INV-25-0420");
    purchase.type = TransactionType::purchase;
    purchase.partyName = QStringLiteral("Deccan Wholesale Traders");
    purchase.createdAt = QDateTime(QDate(2025, 3, 5), QTime(15, 7));
    // The header total is summed from the line totals, so it agrees with the lines.
    Money total;
    for (int i = 1; i <= 5000; ++i) {
        TransactionItem line;
        line.productName = QStringLiteral("Stock item %1 of the monthly order").arg(i);
        line.quantity = 1 + i % 7;
        line.price = Money::fromRupees(12.5 + i % 40);
        line.total = line.price.times(line.quantity);
        total += line.total;
        purchase.items << line;
    }
    purchase.totalAmount = total;
    // Half the total is paid. Integer division drops an odd paisa, so 12345 paise gives 6172.
    purchase.paidAmount = Money::fromPaise(total.paise() / 2);
    purchase.notes = QStringLiteral("Deliver to the back door\n[Refund: 3f2a9c1e]");
    return purchase;
}

BusinessProfile shop()
{
    BusinessProfile profile;
    profile.name = QStringLiteral("Asha Stores");
    profile.address = QStringLiteral("12 MG Road, Pune 411001");
    profile.phone = QStringLiteral("98450 12345");
    profile.gstNumber = QStringLiteral("27ABCDE1234F1Z5");
    profile.pdfFooterText = QStringLiteral("Goods once sold are not taken back.");
    return profile;
}

void BM_TransactionPdf_Layout5000(benchmark::State& state)
{
    // Fonts are loaded before the loop, so no iteration pays for loading them.
    PdfFonts::ensureLoaded();
    const AppTransaction purchase = longPurchase();
    const BusinessProfile profile = shop();
    for (auto _ : state) {
        const PdfDocument doc = TransactionPdf::build(purchase, profile);
        // With one iteration per repetition, this reports the page count of the single build that
        // was timed.
        state.counters["pages"] = double(doc.pages.size());
        benchmark::DoNotOptimize(doc);
    }
}

void BM_TransactionPdf_Written5000(benchmark::State& state)
{
    PdfFonts::ensureLoaded();
    const AppTransaction purchase = longPurchase();
    const BusinessProfile profile = shop();
    // Times the layout plus the writing to bytes; subtracting the Layout result leaves the cost of
    // writing.
    for (auto _ : state)
        benchmark::DoNotOptimize(TransactionPdf::build(purchase, profile).toPdf());
}

} // namespace

// Three repetitions of one build each, reported in milliseconds.
BENCHMARK(BM_TransactionPdf_Layout5000)->Repetitions(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionPdf_Written5000)->Repetitions(3)->Iterations(1)->Unit(benchmark::kMillisecond);
