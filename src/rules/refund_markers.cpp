/*
 * Reads, strips and writes "[Refund: <id>]" markers in notes, all through one shared pattern.
 */
#include "rules/refund_markers.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& markerPattern()
{
    // The capture runs up to the first closing bracket after any spaces, so an id cannot contain a
    // "]".
    static const QRegularExpression pattern(QStringLiteral(R"(\[Refund:\s*([^\]]+)\])"));
    Q_ASSERT(pattern.isValid());
    return pattern;
}

} // namespace

QStringList refundMarkerIds(const QString& notes)
{
    QStringList ids;
    auto matches = markerPattern().globalMatch(notes);
    while (matches.hasNext()) {
        const QString id = matches.next().captured(1).trimmed();
        // A marker whose id is only spaces is skipped.
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

QString notesWithoutRefundMarkers(const QString& notes)
{
    QString rest = notes;
    rest.remove(markerPattern());
    return rest.trimmed();
}

QString refundMarker(const QString& id)
{
    return QStringLiteral("[Refund: ") + id + QLatin1Char(']');
}
