#include "providers/invoice_template_book.h"

#include "data/repositories/invoice_template_repository.h"
#include "providers/provider_scope.h"

InvoiceTemplateBook::InvoiceTemplateBook(ProviderScope& scope)
    : repository(scope.extension<InvoiceTemplateRepository>())
{
}

QFuture<std::optional<InvoiceTemplate>> InvoiceTemplateBook::defaultTemplate()
{
    return repository.getDefault();
}

QFuture<void> InvoiceTemplateBook::save(InvoiceTemplate finished, bool isNew)
{
    return isNew ? repository.save(std::move(finished)) : repository.update(std::move(finished));
}

QFuture<void> InvoiceTemplateBook::remove(QString id)
{
    return repository.deleteTemplate(std::move(id));
}
