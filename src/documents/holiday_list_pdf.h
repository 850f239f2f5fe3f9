#pragma once

// The year's holiday list for printing: the title, then per month (in the order the months first
// occur in the list) its name, a rule and a table of date, name, notes and extra pay, on A4 with
// 2 cm margins. Headings are set in the regular face and stand out by size.

#include "pdf/pdf_document.h"
#include "data/models/holiday.h"

#include <QList>
#include <QString>

namespace HolidayListPdf {

// The percent as a whole number, a half rounding up ("13%"); "-" for none.
QString extraText(double percent);

PdfDocument build(const QList<Holiday>& holidays, int year);

} // namespace HolidayListPdf
