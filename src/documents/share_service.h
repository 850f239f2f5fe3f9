#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// What became of one share: written and handed to the desktop, cancelled by the person (no
// failure), or failed with a message that a screen can show.
struct ShareOutcome {
    enum class Kind { Shared, Cancelled, Failed };
    Kind kind = Kind::Cancelled;
    QString path;  // where the file was written, when shared
    QString error; // why it failed, when failed

    bool shared() const { return kind == Kind::Shared; }
    bool cancelled() const { return kind == Kind::Cancelled; }
    bool failed() const { return kind == Kind::Failed; }
    static ShareOutcome ok(const QString& path) { return {Kind::Shared, path, {}}; }
    static ShareOutcome cancel() { return {Kind::Cancelled, {}, {}}; }
    static ShareOutcome failure(const QString& error) { return {Kind::Failed, {}, error}; }
};

// Handing a document to other programs. On the desktop that is a save dialog offering the
// document's name, the bytes written there whole, then the file opened with the desktop.
class ShareService {
public:
    virtual ~ShareService() = default;

    // Offers fileName (a bare name, no folder), writes bytes to the chosen path.
    virtual ShareOutcome shareBytes(QWidget* parent, const QByteArray& bytes, const QString& fileName) = 0;
    // The same for a file that already exists (a backup archive): it is copied to the chosen path.
    virtual ShareOutcome shareFile(QWidget* parent, const QString& sourcePath, const QString& fileName) = 0;
};
