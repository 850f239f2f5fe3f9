/*
 * Owns a temporary folder and a database helper on one file inside it, which can be reopened in
 * place.
 */
#include "support/temp_database.h"

TempDatabase::TempDatabase()
    : filePath_(dir_.filePath(QStringLiteral("kestova.db")))
    , helper_(std::make_unique<DatabaseHelper>(filePath_))
{
}

DatabaseHelper& TempDatabase::reopen()
{
    helper_.reset();
    helper_ = std::make_unique<DatabaseHelper>(filePath_);
    return *helper_;
}
