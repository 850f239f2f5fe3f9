#include "ui/kit/left_out_products_note.h"

#include "providers/provider_scope.h"

LeftOutProductsNote::LeftOutProductsNote(ProviderScope& scope, QWidget* parent)
    : LeftOutNote(QStringLiteral("product"), QStringLiteral("products"), parent)
    , scope(scope)
{
    setObjectName(QStringLiteral("leftOutProductsNote"));
    observer_ = scope.leftOutProductsProvider().observe(this, [this] { showCount(); });
    showCount();
}

void LeftOutProductsNote::showCount()
{
    // A count being read again keeps the line it had; a failed count says nothing.
    const auto& state = scope.leftOutProductsProvider().state();
    if (!state.value && !state.isFailed())
        return;
    setCount(state.value.value_or(0));
}
