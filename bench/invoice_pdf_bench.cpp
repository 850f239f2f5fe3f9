// Times the template-driven invoice PDF of a three-line sale with the fonts already loaded:
// the layout alone and the written bytes.
#include "pdf/pdf_fonts.h"
#include "documents/pdf_generator.h"

#include <benchmark/benchmark.h>

namespace {

// Fixed input shared by both invoice benchmarks: one business profile and one sale. It is built
// before the timed loop, so only layout or PDF writing is measured.
struct InvoiceInput {
    BusinessProfile profile;
    AppTransaction sale;

    InvoiceInput()
    {
        profile.name = QStringLiteral("Asha Stores");
        profile.address = QStringLiteral("12 MG Road, Pune 411001");
        profile.phone = QStringLiteral("98450 12345");
        profile.email = QStringLiteral("asha@example.com");
        profile.gstNumber = QStringLiteral("27ABCDE1234F1Z5");
        sale.id = QStringLiteral("0b6f1c2e-7d7c-4a6e-9a55-3f1d2c4b5a69");
        sale.invoiceNumber = QStringLiteral("INV-25-0042");
        sale.createdAt = QDateTime(QDate(2025, 3, 5), QTime(15, 7));
        sale.partyName = QStringLiteral("Ravi Kumar");
        sale.paymentMethod = PaymentMethod::upi;
        // Three lines of quantity 1, 2 and 3 at 250 each. Their totals are 250, 500 and 750 (1,500
        // in all) and their tax is 45, 90 and 135 (270 in all), which gives the 1,770 total set
        // below.
        for (int i = 1; i <= 3; ++i) {
            TransactionItem line;
            line.productName = QStringLiteral("Product %1").arg(i);
            line.quantity = i;
            line.price = Money::fromRupees(250);
            line.gstPercent = 18;
            line.gstAmount = Money::fromRupees(45 * i);
            line.total = Money::fromRupees(250 * i);
            sale.items << line;
        }
        sale.totalAmount = Money::fromRupees(1770);
        // The amount paid is short of the total, leaving 770 of the 1,770 unpaid.
        sale.paidAmount = Money::fromRupees(1000);
    }
};

void BM_InvoicePdf_Layout(benchmark::State& state)
{
    // Fonts are loaded before timing starts, so no iteration pays for loading them.
    PdfFonts::ensureLoaded();
    const InvoiceInput input;
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfGenerator::layoutInvoice(input.profile, std::nullopt, input.sale));
}

// Times the whole build, layout plus the written bytes. Its gap over BM_InvoicePdf_Layout is the
// cost of writing.
void BM_InvoicePdf_ThreeLines(benchmark::State& state)
{
    PdfFonts::ensureLoaded();
    const InvoiceInput input;
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfGenerator::buildInvoicePdf(input.profile, std::nullopt, input.sale));
}

} // namespace

BENCHMARK(BM_InvoicePdf_Layout)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvoicePdf_ThreeLines)->Repetitions(5)->Unit(benchmark::kMillisecond);
