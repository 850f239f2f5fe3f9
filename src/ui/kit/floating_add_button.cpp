/*
 * Builds the round add button on a page and keeps it pinned to the page's bottom-right corner.
 * make creates the button as a child of the page and attaches a CornerPin, which is owned by the
 * button so it goes away with it, and which watches the page. keepEndClear pads a scroll area's
 * end by endRoom so that its last row can scroll out from under the button.
 */
#include "ui/kit/floating_add_button.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPushButton>

namespace {

// Moves the button to its page's corner whenever the page is shown or resized.
class CornerPin : public QObject {
public:
    CornerPin(QPushButton* button, QWidget* page)
        : QObject(button)
        , button(button)
    {
        page->installEventFilter(this);
    }

    // The filter only watches and returns false, so the page still handles its own Show and
    // Resize.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const auto* page = static_cast<QWidget*>(watched);
            // On a 400×600 page, the 56-pixel button with its 24-pixel margin lands at (320, 520).
            // raise keeps it above siblings created after it, such as the list it floats over.
            button->move(page->width() - button->width() - FloatingAddButton::cornerMargin,
                         page->height() - button->height() - FloatingAddButton::cornerMargin);
            button->raise();
        }
        return false;
    }

private:
    QPushButton* button;
};

} // namespace

namespace FloatingAddButton {

QPushButton* make(const QString& objectName, const QString& accessibleName, QWidget* page)
{
    auto* button = new QPushButton(page);
    button->setObjectName(objectName);
    button->setProperty("variant", "fab");
    button->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 26, AppTheme::active().accents.onAccent));
    button->setIconSize(QSize(26, 26));
    button->setFixedSize(diameter, diameter);
    button->setAccessibleName(accessibleName);
    new CornerPin(button, page);
    return button;
}

void keepEndClear(QAbstractScrollArea* list)
{
    Q_ASSERT(!list->objectName().isEmpty());
    list->setStyleSheet(list->styleSheet()
                        + QStringLiteral(" #%1 { padding-bottom: %2px; }").arg(list->objectName()).arg(endRoom));
}

} // namespace FloatingAddButton
