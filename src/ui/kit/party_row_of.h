#pragma once

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "ui/kit/party_list_model.h"

#include <QStringList>
#include <string_view>
#include <utility>

// A value of a customer or supplier as a page shows it: "Unreadable" when it could not be read.
template <class Party>
QString partyValue(const Party& party, const char* column, const QString& text)
{
    return UnreadableRows::marks(party, QLatin1String(column)) ? UnreadableText::value() : text;
}

// The card row of a customer or supplier. A value that could not be read shows "Unreadable" in
// its place; one the card has no place for is named on the last line ("Address: Unreadable").
template <class Party>
PartyRow partyRowOf(const Party& party, bool withEmail)
{
    const auto shown = [&party](const char* column, const QString& text) { return partyValue(party, column, text); };
    PartyRow row { party.id, shown("name", party.name), shown("phone", party.phone),
                   withEmail ? shown("email", party.email) : QString() };
    QStringList unplaced;
    const std::pair<const char*, const char*> others[] = {
        { "email", "Email" }, { "address", "Address" }, { "gst_number", "GST Number" },
        { "logo_path", "Logo" }, { "description", "Description" }, { "created_at", "Added" }, { "updated_at", "Changed" },
    };
    for (const auto& [column, label] : others) {
        if ((withEmail && column == std::string_view("email")) || !UnreadableRows::marks(party, QLatin1String(column)))
            continue;
        unplaced << UnreadableText::field(QLatin1String(label));
    }
    if (!unplaced.isEmpty())
        row.email = (row.email.isEmpty() ? QString() : row.email + QStringLiteral(" · ")) + unplaced.join(QStringLiteral(" · "));
    return row;
}
