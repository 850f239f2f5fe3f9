#pragma once

#include "core/utils/money.h"

// The money figures of one customer or supplier over all time.
struct CustomerStats {
    Money paid;
    Money outstanding;
    Money returns;

    bool operator==(const CustomerStats&) const = default;
};
