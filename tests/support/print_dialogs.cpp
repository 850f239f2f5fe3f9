/*
 * Drives Qt's print preview and print dialogs from queued callbacks while the code under test
 * blocks in the preview's modal loop. Each zero-delay timer is queued before the call that opens
 * the next dialog, so it fires inside that dialog's own event loop and finds the dialog through
 * waitForModal.
 */
#include "support/print_dialogs.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

QDialog* waitForModal(const char* className)
{
    QDialog* found = nullptr;
    waitUntil([&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal of another class counts as not yet shown, so polling goes on until the wanted
        // one is active.
        found = modal && modal->inherits(className) ? qobject_cast<QDialog*>(modal) : nullptr;
        return found != nullptr;
    });
    return found;
}

QByteArray printThroughDialogs(const QString& path, const std::function<void()>& openPreview, bool openPageSetup)
{
    // Removed first so that a file left by an earlier run is not taken for this print.
    QFile::remove(path);
    QTimer::singleShot(0, [path, openPageSetup] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(waitForModal("QPrintPreviewDialog"));
        if (!preview)
            return;
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(path);
        QTimer::singleShot(0, [openPageSetup] {
            QDialog* print = waitForModal("QPrintDialog");
            if (!print)
                return;
            if (openPageSetup) {
                QTimer::singleShot(0, [] {
                    if (QDialog* setup = waitForModal("QPrintPropertiesDialog"))
                        setup->accept();
                });
                if (auto* properties = print->findChild<QPushButton*>(QStringLiteral("properties")))
                    properties->click();
            }
            print->accept();
        });
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                action->trigger();
                break;
            }
        }
        // Closes the preview so that openPreview's modal call returns even when no Print action
        // was found.
        if (preview->isVisible())
            preview->reject();
    });
    openPreview();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
