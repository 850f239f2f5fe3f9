#pragma once

#include "core/utils/money.h"

// The dashboard's money figures.
struct HomeStats {
    Money received; // within the period
    Money toCollect;  // all time
    Money toPay;     // all time

    bool operator==(const HomeStats&) const = default;
};
