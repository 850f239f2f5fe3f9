// The one check every place that opens a stored path asks: inside the program's own folders.
#include "core/utils/own_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates a one-byte file and reports whether both the open and the write succeeded, so the setup
// assertions stop the test before any case runs against a file that was never made.
bool writeOwnFilesProbe(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

TEST(OwnFilesTest, OnlyPathsThatStayInsideTheFoldersAreInside)
{
    QTemporaryDir root;
    const QString documents = root.filePath("documents");
    const QString images = documents + "/images";
    const QString outside = root.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(images + "/sub") && QDir().mkpath(documents + "/staff_docs") && QDir().mkpath(outside));
    ASSERT_TRUE(writeOwnFilesProbe(images + "/a.jpg") && writeOwnFilesProbe(outside + "/b.jpg")
                && writeOwnFilesProbe(documents + "/staff_docs/c.pdf") && writeOwnFilesProbe(documents + "/d.jpg"));
    // Three links inside the images folder: one to a file outside, one to the whole outside
    // folder, and one to a file that does not exist. Every path through them must come out not
    // inside, so the check cannot rest on path text alone.
    ASSERT_TRUE(QFile::link(outside + "/b.jpg", images + "/file-link.jpg"));
    ASSERT_TRUE(QFile::link(outside, images + "/folder-link"));
    ASSERT_TRUE(QFile::link(outside + "/gone.jpg", images + "/dangling.jpg"));
    // The cases show what foldersIn yields: images and staff_docs count, but a file lying directly
    // in documents does not, and neither does the images folder itself.
    const QStringList folders = OwnFiles::foldersIn(documents);

    struct Case {
        QString path;
        bool inside;
    };
    // A doubled slash and a file not yet present under an inside subfolder pass. Any ".." segment
    // fails even when it resolves back inside, as do a sibling named with the same prefix,
    // relative paths and the empty path.
    const QList<Case> cases{
        {images + "/a.jpg", true},
        {images + "/sub/not-yet.jpg", true}, // a restored picture before it is moved in
        {documents + "/staff_docs/c.pdf", true},
        {images + "//a.jpg", true},
        {outside + "/b.jpg", false},
        {"/etc/passwd", false},
        {documents + "/d.jpg", false},
        {images, false},
        {images + "/file-link.jpg", false},
        {images + "/folder-link/b.jpg", false},
        {images + "/folder-link/not-there.jpg", false},
        {images + "/dangling.jpg", false},
        {images + "/sub/../a.jpg", false},
        {images + "/../images/a.jpg", false},
        {images + "-other/a.jpg", false},
        {"images/a.jpg", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnFiles::isInside(c.path, folders), c.inside) << c.path.toStdString();
}

} // namespace
