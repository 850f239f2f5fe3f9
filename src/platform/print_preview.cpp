#include "platform/print_preview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

// Qt's print dialog only knows standard papers: a custom size (any label) comes out of it as the
// first paper of its list (Letter) although the person never touched the page setup. This
// watches the print dialogs opened meanwhile: one accepted while its page setup was never shown
// gives the printer the document's own layout back before it prints; a page setup that is shown
// opens on the document's size.
class PageLayoutKeeper : public QObject {
public:
    PageLayoutKeeper(QPrinter& printer, QPageLayout layout)
        : printer_(printer)
        , layout_(std::move(layout))
    {
        qApp->installEventFilter(this);
    }
    ~PageLayoutKeeper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (watched->inherits("QPrintPropertiesDialog")) {
            if (!setupShown_)
                showOwnSize(static_cast<QWidget*>(watched));
            setupShown_ = true;
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(watched); dialog && dialog->printer() == &printer_) {
            if (!hooked_.contains(dialog)) {
                hooked_.append(dialog);
                // accepted() comes after the dialog set the printer up and before the preview prints.
                connect(dialog, &QDialog::accepted, this, [this] {
                    if (!setupShown_)
                        printer_.setPageLayout(layout_);
                });
            }
        }
        return false;
    }

private:
    // The page setup opens on its fallback paper too: show the document's custom size there
    // instead, so that what the person sees (and accepts) is the label's size.
    void showOwnSize(QWidget* setup) const
    {
        if (layout_.pageSize().id() != QPageSize::Custom)
            return;
        auto* sizes = setup->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        auto* units = setup->findChild<QComboBox*>(QStringLiteral("unitCombo"));
        auto* width = setup->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
        auto* height = setup->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
        if (!sizes || !units || !width || !height)
            return;
        int custom = -1;
        for (int i = 0; i < sizes->count() && custom < 0; ++i)
            if (!sizes->itemData(i).isValid())
                custom = i; // "Custom" carries no paper
        if (custom < 0)
            return;
        sizes->setCurrentIndex(custom);
        const QRectF page = layout_.fullRect(units->currentData().value<QPageLayout::Unit>());
        width->setValue(page.width());
        height->setValue(page.height());
    }

    QPrinter& printer_;
    QPageLayout layout_;
    bool setupShown_ = false;
    QList<QPointer<QPrintDialog>> hooked_;
};

// Qt puts Print and the page setup at the far end of the preview's toolbar, which is wider than a
// 1024-pixel window: there they hide behind the toolbar's overflow arrow. Bring them to the front.
void printActionsFirst(QPrintPreviewDialog& dialog)
{
    auto* toolbar = dialog.findChild<QToolBar*>();
    if (!toolbar || toolbar->actions().isEmpty())
        return;
    QAction* first = toolbar->actions().constFirst();
    QList<QAction*> moved;
    for (QAction* action : toolbar->actions()) {
        const QString text = action->text();
        if (text == QCoreApplication::translate("QPrintPreviewDialog", "Print")
            || text == QCoreApplication::translate("QPrintPreviewDialog", "Page setup"))
            moved << action;
    }
    if (moved.isEmpty())
        return;
    // Print leading, the page setup after it.
    std::reverse(moved.begin(), moved.end());
    for (QAction* action : moved)
        toolbar->insertAction(first, action);
    toolbar->insertSeparator(first);
}

// A tool button takes Space; in a dialog, where Return presses the focused button, it takes Return
// too.
class ReturnClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter))
            return false;
        button->click();
        return true;
    }
};

// Qt's toolbar buttons take no focus, and Print has no key: without a mouse the document could
// reach neither paper nor a file. Every control of the toolbar becomes a Tab stop, in the order it
// is shown, right after the page; Print answers Ctrl+P wherever the focus is.
void reachableByKeys(QPrintPreviewDialog& dialog)
{
    auto* toolbar = dialog.findChild<QToolBar*>();
    auto* view = dialog.findChild<QPrintPreviewWidget*>();
    if (!toolbar || !view)
        return;
    auto* returnClicks = new ReturnClicks(toolbar);
    // Qt gives the focus to the preview's frame, which takes no Tab of its own: the first Tab only
    // reached the page's view inside it. The view holds it from the start.
    QWidget* page = view->findChild<QGraphicsView*>();
    QWidget* previous = page ? page : view;
    previous->setFocus(Qt::OtherFocusReason);
    for (QAction* action : toolbar->actions()) {
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            action->setShortcut(QKeySequence::Print);
        QWidget* control = toolbar->widgetForAction(action);
        if (!control || action->isSeparator())
            continue;
        if (auto* button = qobject_cast<QToolButton*>(control)) {
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(returnClicks);
        }
        // The page number sits in a box of its own, with its label.
        QList<QWidget*> stops{control};
        if (!(control->focusPolicy() & Qt::TabFocus))
            stops = control->findChildren<QWidget*>();
        for (QWidget* stop : std::as_const(stops)) {
            if (!(stop->focusPolicy() & Qt::TabFocus) || stop->focusProxy())
                continue;
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

// The zoom box is an editable combo box: the program's field look gave its line edit a frame and
// padding of its own inside the box's, which left room for the last characters only ("1.0%" of
// "111.0%"). The box draws the frame; its line edit only the text.
void wholeZoomFactor(QPrintPreviewDialog& dialog)
{
    auto* toolbar = dialog.findChild<QToolBar*>();
    for (auto* zoom : toolbar ? toolbar->findChildren<QComboBox*>() : QList<QComboBox*>()) {
        if (QLineEdit* text = zoom->lineEdit())
            text->setStyleSheet(QStringLiteral("QLineEdit { border: none; padding: 0px; background: transparent; }"));
    }
}

// Qt opens the preview at two thirds of the screen with the whole page in view, which draws an A4
// page too small to read. Open it over the program's window instead, the page as wide as the view.
void readablePage(QPrintPreviewDialog& dialog, QWidget* parent)
{
    if (QWidget* window = parent ? parent->window() : nullptr) {
        const QSize room = window->size() - QSize(32, 32);
        dialog.resize(room.expandedTo(dialog.minimumSizeHint()));
    }
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Fit width")) {
            action->trigger(); // keeps the toolbar's fit buttons in step with the view
            return;
        }
    }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
        view->fitToWidth();
}

} // namespace

QPageLayout DesktopPrintPreview::pageLayout(const QSizeF& size)
{
    // Page sizes are kept upright; a wide page is an upright one turned.
    const bool wide = size.width() > size.height();
    const QSizeF upright = wide ? size.transposed() : size;
    const QSizeF millimetres = upright * (25.4 / 72.0);
    const QPageSize pageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(pageSize, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

void DesktopPrintPreview::show(QWidget* parent, const QString& documentName, const QSizeF& initialSize, Paint paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setFullPage(true);
    const QPageLayout layout = pageLayout(initialSize);
    printer.setPageLayout(layout);
    PageLayoutKeeper keeper(printer, layout);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(documentName);
    printActionsFirst(dialog);
    reachableByKeys(dialog);
    wholeZoomFactor(dialog);
    readablePage(dialog, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [paint](QPrinter* target) {
        target->setFullPage(true);
        paint(*target, target->pageLayout().fullRect(QPageLayout::Point).size());
    });
    dialog.exec();
}
