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

// What the editor's two text fields hold at "Save"; everything else it edits in the template.
struct InvoiceTemplateEntry {
    QString name;
    QString termsText;
};

class InvoiceTemplateBook {
public:
    explicit InvoiceTemplateBook(ProviderScope& scope);

    // What a new template's editor starts from: the defaults under a fresh id, created now.
    InvoiceTemplate newTemplate() const;

    // The template the documents use: the one created last; none when none is stored.
    QFuture<std::optional<InvoiceTemplate>> defaultTemplate();

    // Stores the edited template with the entry's name and terms, trimmed, updated now: a new
    // one, or over the stored one of its id (whose id and creation time it carries).
    QFuture<void> save(InvoiceTemplate edited, InvoiceTemplateEntry entry, bool isNew);
    QFuture<void> remove(QString id);

private:
    ProviderScope& scope;
    InvoiceTemplateRepository& repository;
};
