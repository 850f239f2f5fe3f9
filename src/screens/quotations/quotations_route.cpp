/*
 * Builds the text button that leads to the quotations list; each click pushes a new
 * QuotationsScreen onto the navigator.
 */
#include "screens/quotations/quotations_route.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"
#include "ui/kit/material_icon.h"
#include "screens/quotations/quotations_screen.h"

#include <QPushButton>

QPushButton* makeQuotationsButton(ProviderScope& scope, Navigator& navigator, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Quotations"), parent);
    button->setObjectName(QStringLiteral("quotationsButton"));
    button->setProperty("variant", "text");
    button->setIcon(MaterialIcon::icon(QStringLiteral("request_quote"), MaterialIcon::Variant::Outlined, 20, &ThemeData::topBarForeground));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    // The lambda holds scope and navigator by reference, so both must outlive the button.
    QObject::connect(button, &QPushButton::clicked, button, [&scope, &navigator] {
        navigator.push(new QuotationsScreen(scope, navigator));
    });
    return button;
}
