/*
 * Builders shared by the settings screens: a titled card, a secondary line, a form line edit and a
 * centred scrolling column.
 */
#include "screens/settings/settings_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/theme/app_theme.h"
#include "ui/kit/card.h"

Card* makeSettingsCard(const QString& title, const QString& objectName, QWidget* parent)
{
    auto* card = new Card(parent);
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    card->contentLayout()->setSpacing(12);
    auto* label = new QLabel(title, card);
    // The title label is named after the card, so inventoryDefaultsCard gives
    // inventoryDefaultsCardTitle.
    label->setObjectName(objectName + QStringLiteral("Title"));
    QFont font = AppTheme::active().font(TextStyle::TitleMedium);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    card->contentLayout()->addWidget(label);
    return card;
}

QLabel* makeSecondaryLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(AppTheme::active().font(TextStyle::BodySmall));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLineEdit* makeFormLineEdit(const char* objectName, Qt::InputMethodHints hints)
{
    // Created without a parent; it belongs to whatever widget the caller places it in.
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setInputMethodHints(hints);
    edit->setMinimumHeight(40);
    return edit;
}

QScrollArea* makeCentredScroll(const QString& objectName, int maxWidth, QVBoxLayout** column)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 16, 16, 24);
    auto* content = new QWidget(page);
    content->setMaximumWidth(maxWidth);
    // Stretches of 1 on either side of a factor of 100 give the content the width up to maxWidth.
    // Past that, the equal side stretches share the rest and centre it: 968 px inside the margins
    // leaves 124 px on each side of 720.
    centre->addStretch(1);
    centre->addWidget(content, 100);
    centre->addStretch(1);
    *column = new QVBoxLayout(content);
    (*column)->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(page);
    // Tab scrolls to the control it reaches, the arrows in a radio group do not: whatever takes
    // the focus comes into view.
    QObject::connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });
    return scroll;
}
