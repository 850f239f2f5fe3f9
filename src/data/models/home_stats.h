#pragma once

// The dashboard's money figures.
struct HomeStats {
    double received = 0.0;   // within the period
    double toCollect = 0.0;  // all time
    double toPay = 0.0;      // all time

    bool operator==(const HomeStats&) const = default;
};
