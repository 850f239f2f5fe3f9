#include "core/utils/unreadable_text.h"

namespace UnreadableText {

QString value()
{
    return QStringLiteral("Unreadable");
}

QString field(const QString& label)
{
    return label + QStringLiteral(": ") + value();
}

QString leftOut(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 record could not be read and is not shown");
    return QStringLiteral("%1 records could not be read and are not shown").arg(count);
}

} // namespace UnreadableText
