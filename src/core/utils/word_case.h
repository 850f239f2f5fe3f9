#pragma once

#include <QString>

// A name as typed with every letter that begins a word (at the start or after a blank) in
// capitals and the rest unchanged: "kitchen items" becomes "Kitchen Items", "GST fees" stays.
// Category names, of products and of expenses alike, are kept this way.
QString capitalizeWords(const QString& typed);
