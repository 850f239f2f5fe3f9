#pragma once

#include <QString>

// The search of the supplier and customer lists: the name, lower-cased, contains the text
// lower-cased, or the phone contains the text as typed. Empty text passes every party.
bool partyPassesSearch(const QString& name, const QString& phone, const QString& search);
