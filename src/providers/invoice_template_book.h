#pragma once

// The writes of the invoice template page and the template the documents print with, made once
// per scope: scope.extension<InvoiceTemplateBook>(). What shows the templates follows the change
// feed.

#include "data/models/invoice_template.h"

#include <QFuture>
#include <QString>
#include <optional>

class InvoiceTemplateRepository;
class ProviderScope;

class InvoiceTemplateBook {
public:
    explicit InvoiceTemplateBook(ProviderScope& scope);

    // The template the documents use: the one created last; none when none is stored.
    QFuture<std::optional<InvoiceTemplate>> defaultTemplate();

    // Stores a new template, or rewrites the stored one of its id, as the editor finished it.
    QFuture<void> save(InvoiceTemplate finished, bool isNew);
    QFuture<void> remove(QString id);

private:
    InvoiceTemplateRepository& repository;
};
