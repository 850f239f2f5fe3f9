#pragma once

#include <QWidget>

class ProviderScope;
class Navigator;

// The home page of the shell: the point-of-sale counter.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    HomeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~HomeScreen() override;

private:
    ProviderScope& scope;
    Navigator& navigator;
};
