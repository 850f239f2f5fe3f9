// The desktop print dialog: a document printed to a file through the preview and its print
// dialog keeps the page size it was opened with, label sizes included.
#include "core/utils/label_sheet.h"
#include "platform/print_preview.h"
#include "support/pdf_reading.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

double mm(double millimetres) { return millimetres * 72.0 / 25.4; }

template <typename T>
T* waitForModal()
{
    for (int i = 0; i < 200; ++i) {
        if (auto* found = qobject_cast<T*>(QApplication::activeModalWidget()))
            return found;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return nullptr;
}

// Opens the preview for a label sheet on pages of `page` points, presses its Print action,
// accepts the print dialog as it comes (printing to a file) and gives back the written PDF.
QByteArray printThroughTheDialogs(const QSizeF& page, const QString& path)
{
    const QList<LabelProduct> labels { { "Gel pen", "GEL-1 / 8901234567890", "GEL-1", 2 } };
    QSizeF painted;
    QTimer::singleShot(0, [&] {
        QPrintPreviewDialog* preview = waitForModal<QPrintPreviewDialog>();
        if (!preview)
            return;
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(path);
        QTimer::singleShot(0, [] {
            if (QPrintDialog* print = waitForModal<QPrintDialog>())
                print->accept();
        });
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                action->trigger();
                break;
            }
        }
        if (preview->isVisible())
            preview->reject();
    });
    DesktopPrintPreview().show(nullptr, "Barcodes", page, [&](QPagedPaintDevice& device, const QSizeF& size) {
        painted = size;
        LabelSheet::paint(device, size, labels);
    });
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DesktopPrintPreview, PrintedFileKeepsTheDocumentsPageSize)
{
    const struct {
        const char* name;
        QSizeF page;
    } cases[] = {
        { "A4", { mm(210), mm(297) } },
        { "A5", { mm(148), mm(210) } },
        { "Label 4x3 cm", { mm(40), mm(30) } },
        { "Label 5x3 cm", { mm(50), mm(30) } },
        { "Label 10x5 cm", { mm(100), mm(50) } },
        { "Custom 150 x 100", { mm(150), mm(100) } },
        { "Custom 70 x 100", { mm(70), mm(100) } },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QByteArray bytes = printThroughTheDialogs(c.page, dir.filePath(QString(c.name) + ".pdf"));
        const ReadPdf read = readPdf(bytes);
        ASSERT_GT(read.pageCount, 0) << c.name;
        // One label a page on label sizes, the two labels on one grid page otherwise.
        EXPECT_EQ(read.pageCount, c.page.width() < LabelSheet::singleModeWidth ? 2 : 1) << c.name;
        for (const QSizeF& size : read.pageSizes) {
            EXPECT_NEAR(size.width(), c.page.width(), 1.5) << c.name;
            EXPECT_NEAR(size.height(), c.page.height(), 1.5) << c.name;
        }
    }
}

} // namespace
