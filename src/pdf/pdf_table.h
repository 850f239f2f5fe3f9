#pragma once

#include "pdf/pdf_blocks.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QStringList>
#include <optional>

// A table whose columns share the width by weight. At the top of the page flow it breaks
// between rows and draws its header row again at the top of every continuation page; a row is
// as high as its highest cell, whose text wraps inside the cell between words. A column is
// never narrower than its widest word (or, for a column kept whole, its widest body cell):
// the others give up width; when the row cannot hold all of that, the columns kept whole keep
// theirs and the others break inside words, the one with the widest word first.
struct PdfTableRow {
    QList<PdfBlockPtr> cells;
    QColor fill; // invalid: the band colour of a body row, the header fill of the header row

    // One text cell per text, each with the style and, when given, its column's alignment.
    static PdfTableRow ofTexts(const QStringList& texts, const PdfTextStyle& style,
                               const QList<Qt::Alignment>& alignments = {}, const QColor& fill = {});
};

struct PdfTableStyle {
    QColor border = QColor(0xE0, 0xE0, 0xE0); // lines around and between all cells
    double borderWidth = 1;
    QMarginsF cellInsets { 8, 8, 8, 8 };
    QColor headerFill;
    QList<QColor> bands; // fills of the body rows in turn (white, then tinted, ...); empty: none
    bool repeatHeader = true;
};

struct PdfTable {
    QList<double> weights;
    // Columns whose body cells never break (numbers, codes); missing entries are false.
    QList<bool> keepWhole;
    std::optional<PdfTableRow> header;
    QList<PdfTableRow> rows;
    PdfTableStyle style;
};

PdfBlockPtr pdfTable(PdfTable table);
