/*
 * Stands in for sharing: both entry points log the file name and the bytes shared, then return the
 * outcome chosen by answer. shareFile reads the source file to get its bytes.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include "documents/share_service.h"

// A share for tests: records every document handed to it and answers as told (shared by
// default, or cancelled, or failed).
class RecordingShareService : public ShareService {
public:
    struct Shared {
        QString fileName;
        QByteArray bytes;
    };

    ShareOutcome::Kind answer = ShareOutcome::Kind::Shared;
    QString failure = QStringLiteral("disk full");
    QList<Shared> shares;

    ShareOutcome shareBytes(QWidget*, const QByteArray& bytes, const QString& fileName) override
    {
        shares.append({fileName, bytes});
        return outcome(fileName);
    }

    ShareOutcome shareFile(QWidget*, const QString& sourcePath, const QString& fileName) override
    {
        QFile file(sourcePath);
        // An unreadable source is still logged, with empty bytes.
        shares.append({fileName, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
        return outcome(fileName);
    }

private:
    ShareOutcome outcome(const QString& fileName) const
    {
        switch (answer) {
        case ShareOutcome::Kind::Shared: return ShareOutcome::ok(fileName);
        case ShareOutcome::Kind::Cancelled: return ShareOutcome::cancel();
        // failure is used only for the Failed outcome.
        case ShareOutcome::Kind::Failed: return ShareOutcome::failure(failure);
        }
        // Reached only for a value outside the three kinds.
        return ShareOutcome::cancel();
    }
};
