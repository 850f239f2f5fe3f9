#pragma once

#include "data/models/app_transaction.h"

#include <QString>

// What a document read with values it cannot take (AppTransaction::unreadableColumns) may still
// do. Its figures are not known, so nothing is paid, given back or printed against them.
namespace UnreadableDocument {

// "This document's amounts cannot be read, so nothing can be paid, returned or refunded against it."
QString unpayableMessage();
// "A line of this document cannot be read, so it cannot be returned or refunded."
QString unreadableLineMessage();
// "This document's figures cannot be read, so it cannot be made into a PDF."
QString unprintableMessage();

// Whether payments, returns and refunds may go against the document: its total, paid amount
// and kind were read (AppTransaction::entersFigures).
bool takesPayments(const AppTransaction& document);
// Refuses (OperationError with unpayableMessage) a document that takes none.
void checkTakesPayments(const AppTransaction& document);

// Whether the document can be printed: it takes payments and every value of its lines was read.
bool printable(const AppTransaction& document);
// Refuses (OperationError with unprintableMessage) a document that cannot be printed.
void checkPrintable(const AppTransaction& document);

} // namespace UnreadableDocument
