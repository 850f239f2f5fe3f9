#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The schema a file must have: every table's columns in declaration order, each with the
// upgrade step that adds it (1: present since version 1), and the step that creates the table.
struct ExpectedColumn {
    QString name;
    int step;
};

struct ExpectedTable {
    QString name;
    int step;
    std::vector<ExpectedColumn> columns;
};

const std::vector<ExpectedTable>& expectedSchema();
const ExpectedTable& expectedTable(const QString& name);
