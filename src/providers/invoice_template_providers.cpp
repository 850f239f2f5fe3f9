/*
 * Loads every invoice template through the repository and reloads the list whenever a commit
 * writes invoice_templates.
 */
#include "providers/invoice_template_providers.h"

#include "data/repositories/invoice_template_repository.h"
#include "providers/provider_scope.h"

InvoiceTemplateProviders::InvoiceTemplateProviders(ProviderScope& scope)
    : repository(scope.below<InvoiceTemplateRepository>())
    , templates([this] { return repository.getAll(); })
{
    scope.changes().reloads(templates, { QStringLiteral("invoice_templates") });
}
