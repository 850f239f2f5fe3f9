#pragma once

// The state of the invoice template page: every stored template, oldest first, following
// `invoice_templates` through the change feed. Made once per scope through
// ProviderScope::extension<InvoiceTemplateProviders>(); the page writes through
// InvoiceTemplateBook.

#include "core/state/loaded_provider.h"
#include "data/models/invoice_template.h"

#include <QList>

class InvoiceTemplateRepository;
class ProviderScope;

class InvoiceTemplateProviders {
public:
    explicit InvoiceTemplateProviders(ProviderScope& scope);

    LoadedProvider<QList<InvoiceTemplate>>& invoiceTemplatesProvider() { return templates; }

private:
    InvoiceTemplateRepository& repository;
    LoadedProvider<QList<InvoiceTemplate>> templates;
};
