/*
 * Builds and stores invoice templates for one scope. A new template starts from the model's
 * defaults. save trims the entry's two texts into the edited template, stamps it with the scope's
 * clock, and inserts or updates it.
 */
#include "providers/invoice_template_book.h"

#include "data/repositories/invoice_template_repository.h"
#include "providers/provider_scope.h"

InvoiceTemplateBook::InvoiceTemplateBook(ProviderScope& scope)
    : scope(scope)
    , repository(scope.below<InvoiceTemplateRepository>())
{
}

InvoiceTemplate InvoiceTemplateBook::newTemplate() const
{
    return InvoiceTemplate::create(scope.clock());
}

QFuture<std::optional<InvoiceTemplate>> InvoiceTemplateBook::defaultTemplate()
{
    return repository.getDefault();
}

QFuture<void> InvoiceTemplateBook::save(InvoiceTemplate edited, InvoiceTemplateEntry entry, bool isNew)
{
    InvoiceTemplate::Changes finishing;
    finishing.name = entry.name.trimmed();
    finishing.termsText = entry.termsText.trimmed();
    InvoiceTemplate finished = edited.copyWith(finishing, scope.clock());
    // isNew alone picks insert or update; the template's id plays no part in that choice.
    return isNew ? repository.save(std::move(finished)) : repository.update(std::move(finished));
}

QFuture<void> InvoiceTemplateBook::remove(QString id)
{
    return repository.deleteTemplate(std::move(id));
}
