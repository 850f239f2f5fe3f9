#pragma once

#include "documents/share_service.h"

// The desktop's share: QFileDialog in the documents folder (else home), QSaveFile, QDesktopServices.
class DesktopShareService : public ShareService {
public:
    ShareOutcome shareBytes(QWidget* parent, const QByteArray& bytes, const QString& fileName) override;
    ShareOutcome shareFile(QWidget* parent, const QString& sourcePath, const QString& fileName) override;

    // Writes bytes to path whole: the old file stays untouched unless every byte was written.
    static ShareOutcome writeWhole(const QString& path, const QByteArray& bytes);
    // Copies sourcePath to path whole, in the same way.
    static ShareOutcome copyWhole(const QString& sourcePath, const QString& path);
    // Where the save dialog opens: the documents folder, or the home folder when there is none.
    static QString startFolder();

private:
    QString askForPath(QWidget* parent, const QString& fileName);
};

// A bare file name safe to offer: folders and characters other than letters, digits, ".", "_"
// and "-" are replaced by "_".
QString safeShareFileName(const QString& fileName);
