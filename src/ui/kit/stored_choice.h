#pragma once

#include <QString>

class QComboBox;

// Shows a stored value as a drop-down's current entry. A value the list lacks (older data, a
// restored backup) is added at the end and chosen, so the record shows what it holds and
// saving it unchanged keeps it; an empty value chooses whenEmpty (-1: no entry).
void showStoredChoice(QComboBox* box, const QString& value, int whenEmpty = 0);
