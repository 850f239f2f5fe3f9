/*
 * The name match ignores case, but the phone must contain the text exactly as typed.
 */
#include "rules/party_search.h"

bool partyPassesSearch(const QString& name, const QString& phone, const QString& search)
{
    if (search.isEmpty())
        return true;
    return name.toLower().contains(search.toLower()) || phone.contains(search);
}
