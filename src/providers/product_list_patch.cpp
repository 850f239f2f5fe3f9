#include "providers/product_list_patch.h"

#include "data/models/name_order.h"

#include <QHash>
#include <algorithm>

namespace {

struct ByName {
    bool operator()(const Product& p, const QString& name) const { return nameOrderLess(p.name, name); }
    bool operator()(const QString& name, const Product& p) const { return nameOrderLess(name, p.name); }
};

// The held row of this id: among the rows of the fresh row's name first (the list is in name
// order, and a sale keeps the names), else by a pass over the whole list.
QList<Product>::const_iterator heldRow(const QList<Product>& list, const QString& id, const Product* fresh)
{
    const auto isId = [&](const Product& p) { return p.id == id; };
    if (fresh) {
        const auto [from, to] = std::equal_range(list.cbegin(), list.cend(), fresh->name, ByName {});
        const auto found = std::find_if(from, to, isId);
        if (found != to)
            return found;
    }
    return std::find_if(list.cbegin(), list.cend(), isId);
}

} // namespace

std::optional<QList<int>> patchProductList(QList<Product>& list, const QStringList& ids, const QList<Product>& rows)
{
    QList<int> replaced;
    bool moved = false;
    QHash<QString, const Product*> fresh;
    for (const Product& row : rows)
        fresh.insert(row.id, &row);
    QList<const Product*> toPlace;
    // Rows that keep their name stay where they are; the others leave and are placed anew.
    for (const QString& id : ids) {
        const Product* row = fresh.value(id);
        const auto found = heldRow(list, id, row);
        if (found != list.cend()) {
            const qsizetype at = found - list.cbegin();
            if (row && row->name == found->name) {
                if (!(*row == *found)) {
                    list[at] = *row;
                    replaced.append(int(at));
                }
                fresh.remove(id);
                continue;
            }
            list.removeAt(at);
            moved = true;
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
        moved = true;
    }
    if (moved)
        return std::nullopt;
    std::sort(replaced.begin(), replaced.end());
    return replaced;
}
