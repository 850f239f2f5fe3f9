// Pictures a document draws (the business logo, the footer picture) come from stored paths.
#include "pdf/pdf_blocks.h"
#include "support/own_pictures.h"
#include "support/picture_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PdfImagesTest, OnlyPicturesInsideTheProgramsFoldersAreOpened)
{
    // The inside folder is made from ownPicturesTemplate, so it lies within the program's own
    // pictures folders; the outside one is an ordinary temporary folder.
    QTemporaryDir inside{ownPicturesTemplate()};
    QTemporaryDir outside;
    ASSERT_TRUE(writePicture(inside.filePath("logo.png"), QSize(4, 4), Qt::red));
    ASSERT_TRUE(writePicture(outside.filePath("logo.png"), QSize(4, 4), Qt::red));
    // A symbolic link inside the program's folder that points at the outside picture.
    ASSERT_TRUE(QFile::link(outside.filePath("logo.png"), inside.filePath("link.png")));
    EXPECT_FALSE(pdfReadImage(inside.filePath("logo.png")).isNull());
    EXPECT_TRUE(pdfReadImage(outside.filePath("logo.png")).isNull());
    // The link is refused even though its own path is inside, so what counts is where it leads.
    EXPECT_TRUE(pdfReadImage(inside.filePath("link.png")).isNull()) << "a link that leads out";
}

} // namespace
