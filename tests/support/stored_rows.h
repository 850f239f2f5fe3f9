#pragma once

#include "data/database/database_helper.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// What a screen left in the database, read on the database thread. A failed statement throws
// DatabaseError.
QList<QVariantMap> storedRows(DatabaseHelper& db, const QString& sql, const QVariantList& values = {});
// The stored stock of a product; 0 when there is no such product.
double storedStock(DatabaseHelper& db, const QString& productId);
