#include "screens/home/home_screen.h"

HomeScreen::HomeScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent), scope(scope), navigator(navigator)
{
    setObjectName("homeScreen");
}

HomeScreen::~HomeScreen() = default;
