#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

// How an editor opens a record whose stored values could not all be read: each such field shows
// empty and marked, "Unreadable" in its error line (and as a line edit's placeholder), until the
// owner types a value that mends it.
namespace UnreadableMarks {

struct Field {
    QString column;     // the stored column the field edits
    QWidget* field;
    QLabel* line;       // the field's error line; may be null (the mark alone)
};

// Marks the fields whose columns are in unreadableColumns.
void show(const QStringList& unreadableColumns, const QList<Field>& fields);

} // namespace UnreadableMarks
