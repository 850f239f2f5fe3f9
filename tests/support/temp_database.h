#pragma once

#include "data/database/database_helper.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A fresh database file in its own temporary folder, removed with the object. The file is
// created (with the full schema) on the helper's first use.
class TempDatabase {
public:
    TempDatabase();

    DatabaseHelper& helper() { return *helper_; }
    QString filePath() const { return filePath_; }
    QString folder() const { return dir_.path(); }

    // Closes the current connection and opens a new helper on the same file.
    DatabaseHelper& reopen();

private:
    QTemporaryDir dir_;
    QString filePath_;
    std::unique_ptr<DatabaseHelper> helper_;
};

// gtest fixture over a TempDatabase: `db()` is the helper.
class TempDatabaseTest : public ::testing::Test {
protected:
    DatabaseHelper& db() { return database_.helper(); }
    TempDatabase database_;
};
