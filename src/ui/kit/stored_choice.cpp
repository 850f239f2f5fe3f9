/*
 * Selects a combo box entry by its text and appends the value when the list lacks it.
 */
#include "ui/kit/stored_choice.h"

#include <QComboBox>

void showStoredChoice(QComboBox* box, const QString& value, int whenEmpty)
{
    if (value.isEmpty()) {
        box->setCurrentIndex(whenEmpty);
        return;
    }
    // The match is exact and case-sensitive, so "box" does not pick "Box" and is appended.
    int at = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0) {
        box->addItem(value);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}
