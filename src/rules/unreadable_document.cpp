#include "rules/unreadable_document.h"

#include "core/state/operation_error.h"

#include <algorithm>

namespace UnreadableDocument {

QString unpayableMessage()
{
    return QStringLiteral("This document's amounts cannot be read, so nothing can be paid, returned or refunded against it.");
}

QString unreadableLineMessage()
{
    return QStringLiteral("A line of this document cannot be read, so it cannot be returned or refunded.");
}

QString unprintableMessage()
{
    return QStringLiteral("This document's figures cannot be read, so it cannot be made into a PDF.");
}

bool takesPayments(const AppTransaction& document)
{
    return document.entersFigures();
}

void checkTakesPayments(const AppTransaction& document)
{
    if (!takesPayments(document))
        throw OperationError(unpayableMessage());
}

bool printable(const AppTransaction& document)
{
    return takesPayments(document)
        && std::all_of(document.items.begin(), document.items.end(),
                       [](const TransactionItem& line) { return line.unreadableColumns.isEmpty(); });
}

void checkPrintable(const AppTransaction& document)
{
    if (!printable(document))
        throw OperationError(unprintableMessage());
}

} // namespace UnreadableDocument
