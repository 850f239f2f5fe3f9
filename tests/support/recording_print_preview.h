#pragma once

#include "platform/print_preview.h"
#include "support/pdf_reading.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

// A print dialog for tests: records what it was asked to show and lays the document out onto a
// PDF writer of the page size it is told.
class RecordingPrintPreview : public PrintPreview {
public:
    QString documentName;
    QSizeF initialSize;
    Paint paint;
    int shown = 0;

    void show(QWidget*, const QString& name, const QSizeF& size, Paint paintDocument) override
    {
        ++shown;
        documentName = name;
        initialSize = size;
        paint = std::move(paintDocument);
    }

    ReadPdf print(const QSizeF& page) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, {}, QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        paint(writer, page);
        buffer.close();
        return readPdf(bytes);
    }
};
