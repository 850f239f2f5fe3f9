#pragma once

// The copies of the seeded databases that kestova_ui_bench opens at its start
// (kpi_list_bench.cpp), for the benchmarks of the other files in this folder.

#include <QString>

class DatabaseHelper;

struct UiBenchDatabase {
    QString path;
    DatabaseHelper* helper = nullptr;
};

// 0 the standard file (100,000 transactions), 1 the one of a million; a null helper when that
// file was not seeded.
UiBenchDatabase uiBenchDatabase(int size);
