#pragma once

#include <QColor>
#include <QMarginsF>
#include <Qt>

// How a PDF text and a PDF box look. Sizes are points.
// symbols: Noto Sans Symbols, for signs the text faces lack (the recycling sign).
enum class PdfFace { regular, bold, italic, symbols };

struct PdfTextStyle {
    double size = 10;
    PdfFace face = PdfFace::regular;
    QColor color = QColor(0x21, 0x21, 0x21);
    Qt::Alignment align = Qt::AlignLeft; // AlignLeft, AlignHCenter or AlignRight within the block's width

    PdfTextStyle bold() const { return with(&PdfTextStyle::face, PdfFace::bold); }
    PdfTextStyle italic() const { return with(&PdfTextStyle::face, PdfFace::italic); }
    PdfTextStyle symbols() const { return with(&PdfTextStyle::face, PdfFace::symbols); }
    PdfTextStyle sized(double points) const { return with(&PdfTextStyle::size, points); }
    PdfTextStyle colored(const QColor& c) const { return with(&PdfTextStyle::color, c); }
    PdfTextStyle aligned(Qt::Alignment a) const { return with(&PdfTextStyle::align, a); }

    bool operator==(const PdfTextStyle&) const = default;

private:
    template <typename T>
    PdfTextStyle with(T PdfTextStyle::*field, const T& value) const
    {
        PdfTextStyle copy = *this;
        copy.*field = value;
        return copy;
    }
};

inline constexpr Qt::Edges pdfAllEdges = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;

// A box's fill, border and insets; an invalid colour draws nothing. A border on only some
// edges (a rule under a header, over a footer) is drawn as straight lines, without radius.
struct PdfBoxStyle {
    QColor fill = {};
    QColor border = {};
    double borderWidth = 0;
    Qt::Edges borderEdges = pdfAllEdges;
    double radius = 0;
    QMarginsF insets = {};
};
