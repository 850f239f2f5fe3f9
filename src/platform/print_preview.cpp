#include "platform/print_preview.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

void DesktopPrintPreview::show(QWidget* parent, const QString& documentName, const QSizeF& initialSize, Paint paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    // Page sizes are kept upright; a wide page is an upright one turned.
    const bool wide = initialSize.width() > initialSize.height();
    const QSizeF upright = wide ? initialSize.transposed() : initialSize;
    const QPageSize size(upright, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
    printer.setPageLayout(QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                      QPageLayout::Point));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(documentName);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [paint](QPrinter* target) {
        target->setFullPage(true);
        paint(*target, target->pageLayout().fullRectPoints().size());
    });
    dialog.exec();
}
