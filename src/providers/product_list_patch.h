#pragma once

#include "data/models/product.h"

#include <QList>
#include <QString>
#include <QStringList>

// Brings a product list held in memory up to date after a write that touched a few products,
// without reading the others: each id's entry is replaced by its row as read now, moved to its
// place by name, or dropped when no row came back (a deleted product). Rows not named keep
// their place and their data.
void patchProductList(QList<Product>& list, const QStringList& ids, const QList<Product>& rows);
