#pragma once

#include <QWidget>

#include "core/state/provider.h"

class ProviderScope;
class QCheckBox;
class QGraphicsOpacityEffect;
class QPropertyAnimation;

// "Display (Tablet)": the tablet-mode and landscape-lock switches over their providers (both
// on while they load). While tablet mode is off the landscape lock keeps showing its value but
// takes no input, drawn at 40 % opacity.
class DisplaySettingsCard : public QWidget {
    Q_OBJECT
public:
    static constexpr double inertOpacity = 0.4;
    static constexpr int fadeMs = 200;

    explicit DisplaySettingsCard(ProviderScope& scope, QWidget* parent = nullptr);

    // The landscape row's opacity as drawn now.
    double landscapeOpacity() const;

private:
    QWidget* switchRow(const QString& title, const QString& subtitle, QCheckBox* box, QWidget* parent);
    void refresh();
    void setTablet(bool enabled);
    void setLandscape(bool preferred);
    void report(const QString& error);

    ProviderScope& scope;
    QCheckBox* tabletSwitch;
    QCheckBox* landscapeSwitch;
    QWidget* landscapeRow = nullptr;
    QGraphicsOpacityEffect* landscapeFade;
    QPropertyAnimation* fade;
    Observer tabletObserver;
    Observer landscapeObserver;
};
