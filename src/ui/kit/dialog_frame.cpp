#include "ui/kit/dialog_frame.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Room kept free above and below a dialog on a short screen.
constexpr int kScreenMargin = 8;

// A scroll area that asks for the whole of its contents, so the dialog opens at full height
// where the screen has room, and for little more than its width when it must shrink.
class DialogBodyArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const QSize inner = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        return {inner.width() + verticalScrollBar()->sizeHint().width(), inner.height()};
    }

    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        const QSize inner = widget()->minimumSizeHint();
        return {inner.width() + verticalScrollBar()->sizeHint().width(), std::min(inner.height(), 96)};
    }
};

// Sizes the dialog to its contents within the screen whenever it opens or its body changes.
class DialogFitter : public QObject {
public:
    DialogFitter(QDialog* dialog, QScrollArea* area)
        : QObject(dialog)
        , dialog(dialog)
        , area(area)
        , body(area->widget())
    {
        dialog->installEventFilter(this);
        area->widget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog && event->type() == QEvent::Show)
            fit();
        else if (watched == body && event->type() == QEvent::LayoutRequest && !pending) {
            pending = true;
            QTimer::singleShot(0, this, [this] {
                pending = false;
                if (dialog->isVisible())
                    fit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        QScreen* screen = dialog->screen();
        if (!screen)
            return;
        // The body's wish changed with its contents: let the dialog's layout read it again.
        area->updateGeometry();
        if (QLayout* layout = dialog->layout()) {
            layout->invalidate();
            layout->activate();
        }
        const QRect free = screen->availableGeometry();
        // The window frame (title bar) the platform adds around the dialog.
        const int frame = dialog->frameGeometry().height() - dialog->height();
        const int room = free.height() - 2 * kScreenMargin - std::max(0, frame);
        const int height = std::max(dialog->minimumSizeHint().height(), std::min(dialog->sizeHint().height(), room));
        const int width = std::max(dialog->width(), dialog->minimumSizeHint().width());
        if (dialog->size() != QSize(width, height))
            dialog->resize(width, height);
        const QRect outer = dialog->frameGeometry();
        if (outer.bottom() > free.bottom() - kScreenMargin)
            dialog->move(dialog->x(), std::max(free.top() + kScreenMargin, free.bottom() - kScreenMargin - outer.height()));
    }

    QDialog* dialog;
    QScrollArea* area;
    // Only compared: while the dialog is destroyed the body still has events when the scroll
    // area is no longer one, so the area is not asked for it then.
    const QObject* body;
    bool pending = false;
};

} // namespace

namespace DialogFrame {

QScrollArea* scrollBody(QDialog* dialog)
{
    auto* outer = qobject_cast<QBoxLayout*>(dialog->layout());
    Q_ASSERT(outer && outer->count() >= 2);
    if (!outer || outer->count() < 2)
        return nullptr;
    const QMargins margins = outer->contentsMargins();

    auto* area = new DialogBodyArea(dialog);
    area->setObjectName(QStringLiteral("dialogBody"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(area);
    content->setObjectName(QStringLiteral("dialogBodyContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    column->setSpacing(outer->spacing());

    // Everything above the buttons moves into the body, in order, with its stretch.
    while (outer->count() > 1) {
        const int stretch = outer->stretch(0);
        QLayoutItem* item = outer->takeAt(0);
        if (QWidget* widget = item->widget()) {
            column->addWidget(widget, stretch, item->alignment());
            delete item;
        } else if (QLayout* layout = item->layout()) {
            layout->setParent(nullptr);
            column->addLayout(layout, stretch);
        } else {
            column->addItem(item);
            column->setStretch(column->count() - 1, stretch);
        }
    }
    area->setWidget(content);
    // Kept on the dialog's own colour: the body is part of the dialog, not a page behind it.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    outer->insertWidget(0, area, 1);
    outer->setContentsMargins(0, 0, 0, margins.bottom());
    // The buttons keep the dialog's side margins, one spacing below the body.
    QLayoutItem* buttons = outer->itemAt(1);
    if (QLayout* row = buttons->layout()) {
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
    } else if (QWidget* widget = buttons->widget()) {
        outer->removeWidget(widget);
        auto* row = new QHBoxLayout;
        row->setContentsMargins(margins.left(), 0, margins.right(), 0);
        row->addWidget(widget);
        outer->addLayout(row);
    }
    new DialogFitter(dialog, area);
    return area;
}

} // namespace DialogFrame
