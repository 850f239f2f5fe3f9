#pragma once

class QTabBar;

// Flat text tabs over the page's base colour, the current one in the link colour (the theme's
// blue for text) with a line under it. Colours come from the palette, so the tabs follow a
// change of theme. The bar must have its objectName set: the style is scoped to it.
void styleUnderlinedTabs(QTabBar* tabs);
