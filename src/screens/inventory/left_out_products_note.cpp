/*
 * Shows the note about left-out products: the constructor styles the label, starts it hidden and
 * subscribes to the left-out-products provider, and showCount runs once at construction and again
 * on each provider change.
 */
#include "screens/inventory/left_out_products_note.h"

#include "core/theme/app_theme.h"
#include "providers/provider_scope.h"
#include "rules/unreadable_product.h"

LeftOutProductsNote::LeftOutProductsNote(ProviderScope& scope, QWidget* parent)
    : QLabel(parent)
    , scope_(scope)
{
    setObjectName(QStringLiteral("leftOutProductsNote"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFont(AppTheme::active().font(TextStyle::BodySmall));
    setProperty("role", "secondaryText");
    setContentsMargins(12, 4, 12, 4);
    hide();
    observer_ = scope_.leftOutProductsProvider().observe(this, [this] { showCount(); });
    showCount();
}

void LeftOutProductsNote::showCount()
{
    // A count being read again keeps the line it had; a failed count says nothing.
    const auto& state = scope_.leftOutProductsProvider().state();
    if (!state.value && !state.isFailed())
        return;
    // A failed state with no value is passed on as 0; the label then shows or hides depending on
    // whether leftOutNote returns an empty text for that count.
    const QString text = UnreadableProduct::leftOutNote(state.value.value_or(0));
    setText(text);
    setAccessibleName(text);
    setVisible(!text.isEmpty());
}
