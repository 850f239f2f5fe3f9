/*
 * Reads PDF bytes back for tests. readPdf and pdfTextBox load them from an in-memory buffer into
 * QPdfDocument. pdfFontLines and renderFirstPage write them to a temporary file and run poppler's
 * pdffonts or pdftoppm on it. Each call loads on its own, and no state is shared between calls.
 */
#include "support/pdf_reading.h"

#include <QBuffer>
#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

ReadPdf readPdf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The buffer must stay open and alive while the document reads from it. Both are locals that
    // last until the function returns.
    QPdfDocument document;
    document.load(&buffer);
    ReadPdf read;
    read.pageCount = document.pageCount();
    for (int i = 0; i < read.pageCount; ++i) {
        read.pageTexts << document.getAllText(i).text();
        read.pageSizes << document.pagePointSize(i);
    }
    return read;
}

std::optional<QRectF> pdfTextBox(const QByteArray& bytes, int page, const QString& text)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // The index of the first occurrence in the page text is used as the selection start. Searching
    // for "Total" therefore finds it inside an earlier "Subtotal".
    const qsizetype at = document.getAllText(page).text().indexOf(text);
    if (at < 0)
        return std::nullopt;
    return document.getSelectionAtIndex(page, int(at), int(text.size())).boundingRectangle();
}

namespace {

std::optional<QString> writeTemporary(const QByteArray& bytes, QTemporaryFile& file)
{
    // The suffix follows the XXXXXX placeholder. The file is removed when the caller's
    // QTemporaryFile is destroyed, so the caller keeps it alive while the tool runs.
    file.setFileTemplate(QDir::tempPath() + QStringLiteral("/pdf_XXXXXX.pdf"));
    if (!file.open() || file.write(bytes) != bytes.size())
        return std::nullopt;
    // Flushing lets the external tool read every byte.
    file.flush();
    return file.fileName();
}

} // namespace

std::optional<QStringList> pdfFontLines(const QByteArray& bytes)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    QTemporaryFile file;
    const std::optional<QString> path = writeTemporary(bytes, file);
    // The temporary file is written even when the tool is missing. Either a missing tool or a
    // failed write gives none.
    if (tool.isEmpty() || !path)
        return std::nullopt;
    QProcess process;
    process.start(tool, { *path });
    // A run that lasts over 30 s or exits non-zero also gives none, not only a missing pdffonts.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Drops the first two non-empty lines of output.
    return lines.mid(2); // after the heading and its underline
}

bool renderFirstPage(const QByteArray& bytes, const QString& pngPathWithoutSuffix)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryFile file;
    const std::optional<QString> path = writeTemporary(bytes, file);
    if (tool.isEmpty() || !path)
        return false;
    QProcess process;
    // The page is rendered at 80 dpi. -singlefile writes the prefix plus ".png" with no page
    // number added.
    process.start(tool, { QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                          *path, pngPathWithoutSuffix });
    return process.waitForFinished(30000) && process.exitCode() == 0;
}
