#include "data/database/key_prefix_parts.h"

#include "data/database/sql.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QVariant>
#include <utility>
#include <vector>

namespace KeyPrefixParts {

QString notText(const QString& key)
{
    // Numbers sort below every text and blobs above: two ranges of the key's index, where a test
    // of typeof() would read every row.
    return QStringLiteral("(%1 < '' OR %1 >= x'')").arg(key);
}

void run(QSqlDatabase& db, const KeyedTable& keyed, const QString& statement, const QString& rest,
         const std::function<void(double)>& at)
{
    const QString table = QLatin1String(keyed.table);
    const QString key = QLatin1String(keyed.key);
    // Text sorts before every blob: the parts walk the text keys in order, each from its first
    // key to the first key of another prefix, found through the key's index.
    QSqlQuery first = Sql::exec(db, QStringLiteral("SELECT %1 FROM %2 WHERE typeof(%1) = 'text' ORDER BY %1 LIMIT 1")
                                        .arg(key, table));
    QVariant from = first.next() ? first.value(0) : QVariant();
    first.finish();
    const QString nextKey = QStringLiteral("SELECT %1, typeof(%1) = 'text' FROM %2 WHERE %1 > ? AND "
                                           "substr(%1, 1, %3) <> substr(?, 1, %3) ORDER BY %1 LIMIT 1")
                                .arg(key, table)
                                .arg(keyed.length);
    // The bounds of every part first, so that each part done tells its share of them.
    std::vector<std::pair<QVariant, QVariant>> parts;
    while (from.isValid()) {
        QSqlQuery next = Sql::exec(db, nextKey, { from, from });
        QVariant end;
        bool endIsText = false;
        if (next.next()) {
            end = next.value(0);
            endIsText = next.value(1).toBool();
        }
        next.finish();
        // Without a next key the part runs to the end of the text keys: every text is below a blob.
        parts.emplace_back(from, end.isValid() ? end : QVariant(QByteArray(1, '\0')));
        from = endIsText ? end : QVariant();
    }
    const double count = double(parts.size() + 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Sql::exec(db, statement, { parts[i].first, parts[i].second });
        if (at)
            at(double(i + 1) / count);
    }
    Sql::exec(db, rest);
    if (at)
        at(1.0);
}

} // namespace KeyPrefixParts
