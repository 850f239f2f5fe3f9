#include "data/models/party_contact.h"

const QStringList& partyContactColumns()
{
    static const QStringList names { QStringLiteral("id"),    QStringLiteral("name"),    QStringLiteral("phone"),
                                     QStringLiteral("email"), QStringLiteral("address"), QStringLiteral("gst_number") };
    return names;
}
