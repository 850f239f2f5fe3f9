#pragma once

#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Handing a paged document to the print dialog: the dialog asks the document to lay itself out
// for the page size in force (again whenever the person changes it) and prints it or saves it.
class PrintPreview {
public:
    // Paints the whole document onto device, whose pages are pageSize points with no margins.
    using Paint = std::function<void(QPagedPaintDevice& device, const QSizeF& pageSize)>;

    virtual ~PrintPreview() = default;

    // Shows the document named documentName, first on pages of initialSize points, and returns
    // once the person has closed the dialog.
    virtual void show(QWidget* parent, const QString& documentName, const QSizeF& initialSize, Paint paint) = 0;
};

// Qt Print Support's preview dialog over a high-resolution printer set to the page size with no
// margins. Its print dialog keeps that page size, a label size included, unless the person
// opens the page setup and picks another.
class DesktopPrintPreview : public PrintPreview {
public:
    void show(QWidget* parent, const QString& documentName, const QSizeF& initialSize, Paint paint) override;

    // The layout of pages of size points: the size in millimetres (a standard paper when it is
    // one, else a custom size), upright with the orientation of the page, no margins.
    static QPageLayout pageLayout(const QSizeF& size);
};
