#pragma once

#include <QWidget>

#include "core/state/provider.h"

class ProviderScope;
class QButtonGroup;

// "Appearance": the theme as three choices over themeModeProvider (system while it loads).
// A choice is stored at once.
class AppearanceCard : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceCard(ProviderScope& scope, QWidget* parent = nullptr);

private:
    void showMode();
    void choose(int mode);

    ProviderScope& scope;
    QButtonGroup* choices;
    Observer observer;
};
