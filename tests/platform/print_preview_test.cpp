// The desktop print dialog: a document printed to a file through the preview and its print
// dialog keeps the page size it was opened with, label sizes included.
#include "ui/theme/app_theme.h"
#include "documents/label_sheet.h"
#include "platform/print_preview.h"
#include "support/pdf_reading.h"
#include "support/print_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTest>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

double mm(double millimetres) { return millimetres * 72.0 / 25.4; }

// A label sheet of two labels printed through the preview and its print dialog.
QByteArray printSheet(const QSizeF& page, const QString& path, bool openPageSetup = false)
{
    const QList<LabelProduct> labels { { "Gel pen", "GEL-1 / 8901234567890", "GEL-1", 2 } };
    return printThroughDialogs(path, [&] {
        DesktopPrintPreview().show(nullptr, "Barcodes", page, [&](QPagedPaintDevice& device, const QSizeF& size) {
            LabelSheet::paint(device, size, labels);
        });
    }, openPageSetup);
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
        const QByteArray bytes = printSheet(c.page, dir.filePath(QString(c.name) + ".pdf"));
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

TEST(DesktopPrintPreview, PageSetupOpensOnTheDocumentsOwnSize)
{
    // Opened and accepted as it comes, the page setup keeps the label's size.
    QTemporaryDir dir;
    const ReadPdf read = readPdf(printSheet({ mm(40), mm(30) }, dir.filePath("setup.pdf"), true));
    ASSERT_EQ(read.pageCount, 2);
    EXPECT_NEAR(read.pageSizes[0].width(), mm(40), 1.5);
    EXPECT_NEAR(read.pageSizes[0].height(), mm(30), 1.5);
}

// Qt opens the preview at two thirds of the screen's width (682 pixels on a 1024 x 600 screen),
// narrower than its toolbar in the program's look: Print, last in Qt's order, sat behind the
// toolbar's overflow arrow.
TEST(DesktopPrintPreview, PrintIsInSightAtTheSmallestWindow)
{
    // In the program's own look, whose tool buttons are the size the program gives them; the other
    // cases of this program run without it.
    const QFont font = QApplication::font();
    const QPalette palette = QApplication::palette();
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    QStringList seen;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(waitForModal("QPrintPreviewDialog"));
        if (!preview)
            return;
        shown = true;
        QApplication::processEvents();
        auto* toolbar = preview->findChild<QToolBar*>();
        for (QAction* action : toolbar ? toolbar->actions() : QList<QAction*>()) {
            const QString text = action->text();
            if (text != QCoreApplication::translate("QPrintPreviewDialog", "Print")
                && text != QCoreApplication::translate("QPrintPreviewDialog", "Page setup"))
                continue;
            QWidget* button = toolbar->widgetForAction(action);
            const bool inSight = button && button->isVisible()
                && toolbar->rect().contains(QRect(button->mapTo(toolbar, QPoint(0, 0)), button->size()));
            seen << text + (inSight ? " in sight" : " hidden");
        }
        preview->reject();
    });
    DesktopPrintPreview().show(nullptr, "Invoice", { mm(210), mm(297) }, [](QPagedPaintDevice&, const QSizeF&) {});
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    ASSERT_TRUE(shown);
    seen.sort();
    EXPECT_EQ(seen, QStringList({ "Page setup in sight", "Print in sight" }));
}

// Over the program's window the preview takes nearly all of it and draws the page as wide as its
// view: Qt's own choice (two thirds of the screen, the whole page in view) left an A4 page's text
// too small to read.
TEST(DesktopPrintPreview, PageIsShownAtAReadableSize)
{
    QWidget window;
    window.resize(1024, 600);
    window.show();
    QSize dialogSize;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(waitForModal("QPrintPreviewDialog"));
        if (!preview)
            return;
        dialogSize = preview->size();
        if (auto* view = preview->findChild<QPrintPreviewWidget*>())
            zoom = view->zoomMode();
        preview->reject();
    });
    DesktopPrintPreview().show(&window, "Invoice", { mm(210), mm(297) }, [](QPagedPaintDevice&, const QSizeF&) {});
    EXPECT_GE(dialogSize.width(), 960);
    EXPECT_GE(dialogSize.height(), 540);
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
}

// In the program's look the zoom box read "1.0%" with the page at 111 %: its line edit, framed and
// padded like a field inside the box, had room for the last characters only.
TEST(DesktopPrintPreview, TheZoomBoxShowsTheWholeZoom)
{
    const QFont font = QApplication::font();
    const QPalette palette = QApplication::palette();
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    QWidget window;
    window.resize(1024, 600);
    window.show();
    QString shown, expected;
    int textWidth = 0, room = 0;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(waitForModal("QPrintPreviewDialog"));
        if (!preview)
            return;
        QApplication::processEvents();
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        auto* zoom = preview->findChild<QToolBar*>()->findChild<QComboBox*>();
        if (view && zoom && zoom->lineEdit()) {
            QLineEdit* text = zoom->lineEdit();
            shown = text->text();
            expected = QString::asprintf("%.1f%%", view->zoomFactor() * 100);
            textWidth = text->fontMetrics().horizontalAdvance(shown);
            QStyleOptionFrame option;
            option.initFrom(text);
            room = text->style()->subElementRect(QStyle::SE_LineEditContents, &option, text).width();
        }
        preview->reject();
    });
    DesktopPrintPreview().show(&window, "Invoice", { mm(210), mm(297) }, [](QPagedPaintDevice&, const QSizeF&) {});
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    EXPECT_EQ(shown, expected);
    EXPECT_GT(textWidth, 0);
    EXPECT_LE(textWidth, room) << shown.toStdString() << " in " << room << " pixels";
}

QToolButton* printButtonOf(QPrintPreviewDialog* preview)
{
    auto* toolbar = preview->findChild<QToolBar*>();
    for (QAction* action : toolbar ? toolbar->actions() : QList<QAction*>()) {
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            return qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    }
    return nullptr;
}

// Without a mouse the preview printed nothing: its toolbar took no focus and Print had no key.
// Ctrl+P prints wherever the focus is; Tab from the page comes to Print first, and Return or
// Space presses it.
TEST(DesktopPrintPreview, PrintsByKeysAlone)
{
    const struct {
        const char* name;
        int tabs;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        { "Ctrl+P", 0, Qt::Key_P, Qt::ControlModifier },
        { "Tab, Return", 1, Qt::Key_Return, Qt::NoModifier },
        { "Tab, Space", 1, Qt::Key_Space, Qt::NoModifier },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("%1.pdf").arg(&c - cases));
        QString focusedBeforeKey;
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(waitForModal("QPrintPreviewDialog"));
            if (!preview)
                return;
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(path);
            preview->activateWindow();
            if (!QTest::qWaitForWindowActive(preview))
                return;
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(preview->focusWidget(), Qt::Key_Tab);
            QWidget* focused = preview->focusWidget();
            focusedBeforeKey = focused == printButtonOf(preview) ? QString("Print")
                : focused                                        ? focused->metaObject()->className()
                                                                 : "nothing";
            QTimer::singleShot(0, [] {
                if (QDialog* print = waitForModal("QPrintDialog"))
                    print->accept();
            });
            QTest::keyClick(focused, c.key, c.modifiers);
            if (preview->isVisible())
                preview->reject();
        });
        const QList<LabelProduct> labels { { "Gel pen", "GEL-1 / 8901234567890", "GEL-1", 1 } };
        DesktopPrintPreview().show(nullptr, "Barcodes", { mm(50), mm(30) }, [&](QPagedPaintDevice& device, const QSizeF& size) {
            LabelSheet::paint(device, size, labels);
        });
        if (c.tabs > 0) {
            EXPECT_EQ(focusedBeforeKey, "Print");
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "nothing was printed";
        EXPECT_EQ(readPdf(file.readAll()).pageCount, 1);
    }
}

} // namespace
