// A text laid out in the width it reports as natural stays on one line, whatever its face and
// size (rows give natural items exactly that width).
#include "pdf/pdf_blocks.h"

#include <gtest/gtest.h>

namespace {

TEST(PdfTextWidth, NaturalWidthHoldsTheLine)
{
    const PdfTextStyle base;
    const struct {
        const char* text;
        PdfTextStyle style;
    } cases[] = {
        { "BUSINESS REPORT", base.sized(18).bold() },
        { "Generated: 05 Mar 2025, 03:07 PM", base.sized(9) },
        { "Total Purchase ₹12,345,678.50", base.sized(11).bold() },
        { "AV WA To Ty", base.sized(14) },
        { "Received Amount", base.sized(11).italic() },
    };
    for (const auto& c : cases) {
        const PdfBlockPtr one = pdfText(QString::fromUtf8(c.text), c.style);
        const PdfBlockPtr two = pdfText(QString::fromUtf8(c.text) + "\n" + QString::fromUtf8(c.text), c.style);
        EXPECT_DOUBLE_EQ(two->heightFor(one->naturalWidth()), 2 * one->heightFor(one->naturalWidth())) << c.text;
        EXPECT_DOUBLE_EQ(one->heightFor(one->naturalWidth()), one->heightFor(1000)) << c.text;
    }
}

} // namespace
