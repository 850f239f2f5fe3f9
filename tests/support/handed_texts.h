#pragma once

#include "core/utils/shown_text.h"

#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

// What each widget under root was handed to lay out: every text, tooltip and accessible name is
// within what a view shows, however long the stored text behind it.
inline void expectEveryHandedTextCut(QWidget* root)
{
    const char* const properties[] = { "text", "plainText", "placeholderText", "toolTip", "accessibleName",
                                       "accessibleDescription", "windowTitle" };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        for (const char* property : properties) {
            const QVariant value = widget->property(property);
            if (value.typeId() == QMetaType::QString) {
                EXPECT_LE(value.toString().size(), shownBlockLength + 1)
                    << widget->metaObject()->className() << " " << widget->objectName().toStdString() << "." << property;
            }
        }
    }
}
