#include "screens/settings/settings_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/ui/card.h"

Card* makeSettingsCard(const QString& title, const QString& objectName, QWidget* parent)
{
    auto* card = new Card(parent);
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    card->contentLayout()->setSpacing(12);
    auto* label = new QLabel(title, card);
    label->setObjectName(objectName + QStringLiteral("Title"));
    QFont font = AppTheme::active().font(TextStyle::TitleMedium);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    card->contentLayout()->addWidget(label);
    return card;
}
