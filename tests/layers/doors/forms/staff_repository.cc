/*
 * A screen that reaches the staff repository through its scope's StaffProviders extension.
 */
#include "providers/provider_scope.h"
#include "providers/staff_providers.h"

void screen(ProviderScope& scope)
{
    (void)scope.extension<StaffProviders>().staffRepository();
}
