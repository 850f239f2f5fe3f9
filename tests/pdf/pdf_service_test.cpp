// The shared texts of the PDF documents.
#include "pdf/pdf_service.h"

#include <gtest/gtest.h>

namespace {

TEST(PdfServiceTexts, MoneyIsRoundedAndGroupedByThousands)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        { 0, "₹0.00" },           { 999.999, "₹1,000.00" },  { 250000, "₹250,000.00" },
        { -1234, "₹-1,234.00" },  { 2.675, "₹2.68" },        { -0.001, "₹0.00" },
        { 12345678.5, "₹12,345,678.50" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfService::fmt(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(PdfService::fmtNum(250000), "250,000.00");
}

// fmtQty drops trailing zeros and a bare point. v is false for nullopt, null or empty text, but
// true for a lone space, which it does not trim.
TEST(PdfServiceTexts, QuantitiesAndOptionalTexts)
{
    const struct {
        double value;
        const char* text;
    } cases[] = { { 5.0, "5" }, { 1.25, "1.25" }, { 0.1, "0.1" }, { 2.5, "2.5" }, { 0.333, "0.333" }, { -3, "-3" } };
    for (const auto& c : cases)
        EXPECT_EQ(PdfService::fmtQty(c.value), c.text) << c.value;

    EXPECT_FALSE(PdfService::v(std::nullopt));
    EXPECT_FALSE(PdfService::v(QString()));
    EXPECT_FALSE(PdfService::v(QString("")));
    EXPECT_TRUE(PdfService::v(QString(" ")));
}

// The number names the file, or the id when the number is empty; slashes, spaces and dots become
// underscores, so "../etc/passwd" gives "___etc_passwd".
TEST(PdfServiceTexts, DocumentFileNames)
{
    const struct {
        const char* number;
        const char* id;
        const char* file;
    } cases[] = {
        { "INV-25-0042", "id-1", "INV-25-0042.pdf" },
        { "", "0b6f1c2e-7d7c-4a6e-9a55-3f1d2c4b5a69", "0b6f1c2e-7d7c-4a6e-9a55-3f1d2c4b5a69.pdf" },
        { "A/B 1", "id-1", "A_B_1.pdf" },
        { "../etc/passwd", "id-1", "___etc_passwd.pdf" },
        { "QUO_25.7", "id-1", "QUO_25_7.pdf" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfService::documentFileName(c.number, c.id), c.file) << c.number;
}

} // namespace
