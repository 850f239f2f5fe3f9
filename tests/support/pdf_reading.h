#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Reading a written PDF back: its pages' texts through QPdfDocument, its fonts through
// poppler's pdffonts.
struct ReadPdf {
    int pageCount = 0;
    QStringList pageTexts; // one text per page
};
ReadPdf readPdf(const QByteArray& bytes);

// The font lines of `pdffonts` for the document (name, type, encoding, embedded...), or none
// when pdffonts is not installed.
std::optional<QStringList> pdfFontLines(const QByteArray& bytes);

// Renders the first page to PNG with pdftoppm, for a person to look at; false when it failed.
bool renderFirstPage(const QByteArray& bytes, const QString& pngPathWithoutSuffix);
