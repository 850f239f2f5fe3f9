#pragma once

// What transaction_bench.cpp prepares for the benchmarks of the other files in this folder: the
// repository over the seeded database and the bare SQLite connection beside it.

#include "data/database/database_helper.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"

#include <QDateTime>
#include <functional>
#include <string>
#include <vector>

// What a benchmark file keeps open from one benchmark to the next (a database thread, a provider
// scope) is closed through here at the end of main, while the application object still exists;
// closed during the program's exit, after it, they crashed it before the figures were written.
void benchCloseAtEnd(std::function<void()> close);

// The seeded span's last evening, the clock of every repository here.
QDateTime benchClockNow();
TransactionRepository& benchTransactions();
// The seeded database's connection, for provider scopes over it.
DatabaseHelper& benchDatabase();
ProductRepository& benchProducts();
// The same over the database a benchmark's argument names: 0 the standard one, 1 the one of a
// million transactions (opened, and seeded when missing, on first use).
TransactionRepository& benchTransactionsAt(int size);
DatabaseHelper& benchDatabaseAt(int size);
std::size_t benchStepAllAt(int size, const char* sql, const std::vector<std::string>& values = {});
// A fresh copy of the standard seeded database, for benchmarks that add rows of their own
// without changing what the others measure; gives its path.
QString benchFreshCopy(const QString& name);
// The same of the database a benchmark's argument names (0 or 1, as above), seeded when missing.
QString benchFreshCopyAt(int size, const QString& name);
// Steps a statement on the bare connection, reading every column; gives a checksum.
std::size_t benchStepAll(const char* sql, const std::vector<std::string>& values = {});
// The report statistics' statement over a period (two bounds to bind) or all time, and the
// statement of to collect and to pay, as the repository sends them.
std::string benchReportStatsSql(bool withPeriod);
const char* benchOpenBalancesSql();
