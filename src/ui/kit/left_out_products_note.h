#pragma once

#include "core/state/provider.h"
#include "ui/kit/left_out_note.h"

class ProviderScope;

// The left-out line above a product list, kept to the count of stored products whose id cannot
// be read ("1 product could not be read and is not shown").
class LeftOutProductsNote : public LeftOutNote {
    Q_OBJECT
public:
    LeftOutProductsNote(ProviderScope& scope, QWidget* parent = nullptr);

private:
    void showCount();

    ProviderScope& scope;
    Observer observer_;
};
