#include "providers/product_list_patch.h"

#include "data/models/name_order.h"

#include <QHash>
#include <algorithm>

void patchProductList(QList<Product>& list, const QStringList& ids, const QList<Product>& rows)
{
    QHash<QString, const Product*> fresh;
    for (const Product& row : rows)
        fresh.insert(row.id, &row);
    QList<const Product*> toPlace;
    // Rows that keep their name stay where they are; the others leave and are placed anew.
    for (const QString& id : ids) {
        const auto found = std::find_if(list.cbegin(), list.cend(), [&](const Product& p) { return p.id == id; });
        const Product* row = fresh.value(id);
        if (found != list.cend()) {
            const qsizetype at = found - list.cbegin();
            if (row && row->name == found->name) {
                if (!(*row == *found))
                    list[at] = *row;
                fresh.remove(id);
                continue;
            }
            list.removeAt(at);
        }
        if (row) {
            toPlace.append(row);
            fresh.remove(id);
        }
    }
    for (const Product* row : toPlace) {
        // After the products of the same name: a new row has the highest rowid.
        const auto at = std::upper_bound(list.cbegin(), list.cend(), row->name,
                                         [](const QString& name, const Product& p) { return nameOrderLess(name, p.name); });
        list.insert(at - list.cbegin(), *row);
    }
}
