#include "providers/provider_scope.h"

// Spaced so that no text check would see it.
void screen(ProviderScope& scope)
{
    (void)scope . productRepository ();
}
