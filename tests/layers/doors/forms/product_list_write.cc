/*
 * A screen that calls remove on the products provider itself, passing an empty id.
 */
#include "providers/provider_scope.h"

void screen(ProviderScope& scope)
{
    (void)scope.productsProvider().remove(QString());
}
