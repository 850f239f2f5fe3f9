#pragma once

#include <QString>

class Card;
class QWidget;

// A card of the settings form: a bold title above whatever the caller adds to its layout.
Card* makeSettingsCard(const QString& title, const QString& objectName, QWidget* parent);
