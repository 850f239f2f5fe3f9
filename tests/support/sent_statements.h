#pragma once

#include "data/database/database_helper.h"

#include <QString>
#include <QStringList>
#include <functional>

// The statements the connection ran while `work` ran (each with its bound values written into
// its text), in their order: what a read really sends, whatever builds it.
QStringList sentStatements(DatabaseHelper& db, const std::function<void()>& work);

// SQLite's plan for a statement: the detail of each step of EXPLAIN QUERY PLAN, such as
// "SEARCH t USING COVERING INDEX idx_x (party_id=?)".
QStringList queryPlan(DatabaseHelper& db, const QString& statement);
