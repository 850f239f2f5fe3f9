// The printed holiday list: its title, month groups, rows and faces.
#include "documents/holiday_list_pdf.h"

#include "support/pdf_reading.h"

#include <gtest/gtest.h>

namespace {

// Builds a Holiday whose overtime percent and notes default to none.
Holiday holiday(const QDate& date, const QString& name, bool recurring, double extra = 0, const QString& notes = {})
{
    Holiday h;
    h.name = name;
    h.date = date;
    h.isRecurringYearly = recurring;
    h.overtimePercent = extra;
    h.notes = notes;
    return h;
}

TEST(HolidayListPdf, MonthsInFirstOccurrenceOrderWithTheirRows)
{
    // As the year's list arrives: a recurring holiday stored earlier comes first.
    const QList<Holiday> list { holiday({ 2025, 3, 26 }, "Old Fair", true, 12.75), holiday({ 2025, 1, 14 }, "Pongal", false),
                                holiday({ 2025, 3, 1 }, "Shop Day", false, 0, "Half staff") };
    const PdfDocument doc = HolidayListPdf::build(list, 2025);
    ASSERT_EQ(doc.pages.size(), 1);
    const QStringList texts = doc.pages.first().texts();
    EXPECT_EQ(texts.value(0), "Holiday List – 2025");
    // Months are grouped in first-occurrence order, so March is headed before January and gathers
    // both of its holidays.
    const qsizetype march = texts.indexOf("March");
    const qsizetype january = texts.indexOf("January");
    ASSERT_GE(march, 0);
    EXPECT_GT(january, march);
    // The recurring holiday carries a " ♺" mark, and 12.75 percent prints as 13%.
    EXPECT_EQ(texts.mid(march + 1, 8), QStringList({ "Date", "Name", "Notes", "Extra%", "26 Mar 2025", "Old Fair", " ♺", "13%" }));
    // No extra percent prints as "-", and the notes fill their column.
    EXPECT_EQ(texts.mid(texts.indexOf("01 Mar 2025"), 4), QStringList({ "01 Mar 2025", "Shop Day", "Half staff", "-" }));
    EXPECT_EQ(doc.pages.first().findText(" ♺")->style.face, PdfFace::symbols);
    // Headings keep the regular face and stand out by size.
    EXPECT_EQ(doc.pages.first().findText("Holiday List – 2025")->style.face, PdfFace::regular);
    EXPECT_EQ(doc.pages.first().findText("Holiday List – 2025")->style.size, 18);
    EXPECT_EQ(doc.pages.first().findText("March")->style.size, 13);

    // The built pages are also written to PDF bytes and read back as text.
    const QByteArray bytes = doc.toPdf();
    const QString read = readPdf(bytes).pageTexts.value(0);
    for (const char* text : { "Holiday List – 2025", "March", "January", "26 Mar 2025", "♺", "-" })
        EXPECT_TRUE(read.contains(QString::fromUtf8(text))) << text << "\n" << read.toStdString();
    // The font listing may be unavailable, in which case these checks are skipped. Every line
    // after the first two must contain " yes ".
    if (const auto fonts = pdfFontLines(bytes)) {
        EXPECT_TRUE(fonts->join("\n").contains("NotoSansSymbols")) << fonts->join("\n").toStdString();
        for (const QString& line : fonts->mid(2))
            EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();
    }
    // A first-page image is saved only when this variable names a folder.
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    if (!folder.isEmpty())
        renderFirstPage(bytes, folder + "/holiday-list");
}

TEST(HolidayListPdf, AnEmptyYearHasTheTitleAlone)
{
    const PdfDocument doc = HolidayListPdf::build({}, 2026);
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.pages.first().texts(), QStringList { "Holiday List – 2026" });
    EXPECT_EQ(HolidayListPdf::extraText(0), "-");
    // 12.5 rounds up to 13, and 150 stays whole.
    EXPECT_EQ(HolidayListPdf::extraText(12.5), "13%");
    EXPECT_EQ(HolidayListPdf::extraText(150), "150%");
}

} // namespace
