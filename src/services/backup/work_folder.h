#pragma once

#include <QString>
#include <memory>

class QLockFile;
class QTemporaryDir;

// The names the backup's work folders start with, and where they live.
namespace WorkFolderPrefix {
inline constexpr const char* temporary = "kestova-";               // the temporary folder: snapshots, copies
inline constexpr const char* stagedDatabase = ".kestova-restore-";  // beside the database
inline constexpr const char* stagedPictures = ".kestova-images-";   // in the documents folder
inline constexpr const char* replacedPictures = ".kestova-replaced-"; // in the documents folder
} // namespace WorkFolderPrefix

// A folder for one run's own work (a staged restore, a database snapshot, a temporary archive),
// readable by this user only and removed with its content on destruction. While it exists its
// process holds a lock file beside it ("<folder>.lock"), so that the clean-up at start can tell
// a folder left by a killed run from one still in use.
class WorkFolder {
public:
    // A new folder "<prefix>XXXXXX" in `parent`.
    WorkFolder(const QString& parent, const QString& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return error_.isEmpty(); }
    QString errorString() const { return error_; }
    QString path() const;
    QString filePath(const QString& name) const;
    // Leaves the folder and its content in place on destruction: for a restore's journal that
    // still names it.
    void keep() { kept_ = true; }

    // What removeAbandoned took away.
    struct Removed {
        int folders = 0;
        qint64 bytes = 0;
    };
    // Removes the folders "<prefix>XXXXXX" in `parent` whose run has ended (killed, or made before
    // folders held a lock), with their lock files; folders of a live process stay.
    static Removed removeAbandoned(const QString& parent, const QString& prefix);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QLockFile> owner_;
    QString error_;
    bool kept_ = false;
};
