#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// Reading a written PDF back: its pages' texts through QPdfDocument, its fonts through
// poppler's pdffonts.
struct ReadPdf {
    int pageCount = 0;
    QStringList pageTexts; // one text per page
    QList<QSizeF> pageSizes; // points
};
ReadPdf readPdf(const QByteArray& bytes);

// Where the first occurrence of text stands on the page (points from the page's top-left
// corner), as the PDF's glyphs cover it; none when the page does not hold it.
std::optional<QRectF> pdfTextBox(const QByteArray& bytes, int page, const QString& text);

// The font lines of `pdffonts` for the document (name, type, encoding, embedded...), or none
// when pdffonts is not installed.
std::optional<QStringList> pdfFontLines(const QByteArray& bytes);

// Renders the first page to PNG with pdftoppm, for a person to look at; false when it failed.
bool renderFirstPage(const QByteArray& bytes, const QString& pngPathWithoutSuffix);
