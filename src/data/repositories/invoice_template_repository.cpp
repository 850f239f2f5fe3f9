/*
 * Stores invoice templates in one table. Each public method hands its ...On core to
 * DatabaseHelper::run. The default template is found by ordering alone: the row with the latest
 * created_at is read first. save writes with an insert-or-replace statement, while update rewrites
 * only an existing row. Neither write stamps a time, so the caller sets created_at and updated_at.
 */
#include "data/repositories/invoice_template_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString invoiceTemplateTable = QStringLiteral("invoice_templates");

} // namespace

InvoiceTemplateRepository::InvoiceTemplateRepository(DatabaseHelper& database)
    : database(database)
{
}

QFuture<QList<InvoiceTemplate>> InvoiceTemplateRepository::getAll()
{
    return database.run([this](QSqlDatabase& db) { return getAllOn(db); });
}

QList<InvoiceTemplate> InvoiceTemplateRepository::getAllOn(QSqlDatabase& db) const
{
    // rowid keeps equal creation times in a stable order from one call to the next.
    return RecordSql::select<InvoiceTemplate>(db, invoiceTemplateTable, QStringLiteral("ORDER BY created_at, rowid"), {},
                                              Unreadable::mark);
}

QFuture<std::optional<InvoiceTemplate>> InvoiceTemplateRepository::getDefault()
{
    return database.run([this](QSqlDatabase& db) { return getDefaultOn(db); });
}

std::optional<InvoiceTemplate> InvoiceTemplateRepository::getDefaultOn(QSqlDatabase& db) const
{
    // Unlike getAllOn, this call passes no Unreadable::mark.
    return RecordSql::selectOne<InvoiceTemplate>(db, invoiceTemplateTable, QStringLiteral("ORDER BY created_at DESC, rowid DESC"));
}

QFuture<void> InvoiceTemplateRepository::save(InvoiceTemplate invoiceTemplate)
{
    // The template is captured by copy, so the caller may change its own object after save
    // returns.
    return database.run([this, invoiceTemplate](QSqlDatabase& db) { saveOn(db, invoiceTemplate); });
}

void InvoiceTemplateRepository::saveOn(QSqlDatabase& db, const InvoiceTemplate& invoiceTemplate) const
{
    // A save under an existing id also writes created_at as given, so it can change which template
    // getDefaultOn picks.
    static const QString statement = RecordSql::insertOrReplaceStatement(invoiceTemplateTable, InvoiceTemplate::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(invoiceTemplate.toMap(), InvoiceTemplate::columns()));
}

QFuture<void> InvoiceTemplateRepository::update(InvoiceTemplate invoiceTemplate)
{
    return database.run([this, invoiceTemplate](QSqlDatabase& db) { updateOn(db, invoiceTemplate); });
}

void InvoiceTemplateRepository::updateOn(QSqlDatabase& db, const InvoiceTemplate& invoiceTemplate) const
{
    // Static, so the statement text is built on the first update only and reused after that.
    static const QString statement = RecordSql::updateStatement(invoiceTemplateTable, InvoiceTemplate::columns());
    Sql::exec(db, statement, RecordSql::updateValues(invoiceTemplate.toMap(), InvoiceTemplate::columns()));
}

QFuture<void> InvoiceTemplateRepository::deleteTemplate(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteTemplateOn(db, id); });
}

void InvoiceTemplateRepository::deleteTemplateOn(QSqlDatabase& db, const QString& id) const
{
    // The row is removed outright.
    Sql::exec(db, QStringLiteral("DELETE FROM invoice_templates WHERE id = ?"), { id });
}
