#pragma once

#include "data/models/product.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Brings a product list held in memory up to date after a write that touched a few products,
// without reading the others: each id's entry is replaced by its row as read now, moved to its
// place by name, or dropped when no row came back (a deleted product). Rows not named keep
// their place and their data. Only the entries that change are written, so a list held by nobody
// else is changed in place.
//
// Gives the indexes of the entries replaced where they stood (ascending), or nothing when an
// entry moved, arrived or left.
std::optional<QList<int>> patchProductList(QList<Product>& list, const QStringList& ids, const QList<Product>& rows);
