#pragma once

// The state of the invoice template page: every stored template, oldest first, loaded through
// the scope's one InvoiceTemplateRepository. Made once per scope through
// ProviderScope::extension<InvoiceTemplateProviders>(); the page invalidates the list after each
// save and delete.

#include "core/state/loaded_provider.h"
#include "data/models/invoice_template.h"

#include <QList>

class InvoiceTemplateRepository;
class ProviderScope;

class InvoiceTemplateProviders {
public:
    explicit InvoiceTemplateProviders(ProviderScope& scope);

    InvoiceTemplateRepository& invoiceTemplateRepository() { return repository; }
    LoadedProvider<QList<InvoiceTemplate>>& invoiceTemplatesProvider() { return templates; }

private:
    InvoiceTemplateRepository& repository;
    LoadedProvider<QList<InvoiceTemplate>> templates;
};
