#pragma once

#include "core/state/provider.h"

#include <QLabel>

class ProviderScope;

// The small line above a product list that says how many stored products it leaves out because
// their id cannot be read ("1 product could not be read and is not shown"); hidden when none is.
class LeftOutProductsNote : public QLabel {
    Q_OBJECT
public:
    LeftOutProductsNote(ProviderScope& scope, QWidget* parent = nullptr);

private:
    void showCount();

    ProviderScope& scope_;
    Observer observer_;
};
