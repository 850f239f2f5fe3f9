#pragma once

#include "core/utils/clock.h"
#include "data/models/invoice_template.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Owns `invoice_templates`. Every operation has a synchronous core (...On) that runs on the
// database thread. The scope's one instance, for the providers room:
// scope.below<InvoiceTemplateRepository>(). Unknown ids read as none; updates and deletes of
// them change nothing.
class InvoiceTemplateRepository {
public:
    explicit InvoiceTemplateRepository(DatabaseHelper& database);

    // Oldest first; equal creation times in the order they were stored.
    QFuture<QList<InvoiceTemplate>> getAll();
    QList<InvoiceTemplate> getAllOn(QSqlDatabase& db) const;

    // The template created last (of equal times, the one stored last); none when none is stored.
    // An edit keeps created_at, so it does not make a template the default.
    QFuture<std::optional<InvoiceTemplate>> getDefault();
    std::optional<InvoiceTemplate> getDefaultOn(QSqlDatabase& db) const;

    // Insert, or replace the stored row of the same id whole.
    QFuture<void> save(InvoiceTemplate invoiceTemplate);
    void saveOn(QSqlDatabase& db, const InvoiceTemplate& invoiceTemplate) const;

    // Rewrites every column of the row with the record's id as given: the editor's copy
    // already carries its updated_at.
    QFuture<void> update(InvoiceTemplate invoiceTemplate);
    void updateOn(QSqlDatabase& db, const InvoiceTemplate& invoiceTemplate) const;

    QFuture<void> deleteTemplate(QString id);
    void deleteTemplateOn(QSqlDatabase& db, const QString& id) const;

private:
    DatabaseHelper& database;
};
