#pragma once

#include "core/utils/clock.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"
#include "data/repositories/record_sql.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The comments of contracts and follow-ups: Comment is a RecordComment, stored in its own table
// beside the parent's table. Runs on the database thread.
template <class Comment>
struct RecordComments {
    QString commentTable;
    QString parentTable;

    // Stores a new comment and moves the parent's updated_at to the same time, both or neither:
    // a failed stamp must not leave a comment that a retry would store twice. An unknown parent
    // keeps the comment and changes no row.
    void add(QSqlDatabase& db, const QString& parentId, const QString& text, const Clock& clock) const
    {
        const Comment comment = Comment::create(text, parentId, clock);
        Savepoint both(db, QStringLiteral("add_comment"));
        Sql::exec(db, RecordSql::insertOrReplaceStatement(commentTable, Comment::columns()),
                  RecordSql::valuesOf(comment.toMap(), Comment::columns()));
        Sql::exec(db, QStringLiteral("UPDATE %1 SET updated_at = ? WHERE id = ?").arg(parentTable),
                  { TimeText::toIso(comment.createdAt), parentId });
        both.release();
    }

    // Newest first; comments of the same time in the order they were stored.
    QList<Comment> of(QSqlDatabase& db, const QString& parentId) const
    {
        return RecordSql::select<Comment>(
            db, commentTable,
            QStringLiteral("WHERE %1 = ? ORDER BY created_at DESC, rowid").arg(Comment::columns().at(1)), { parentId });
    }
};
