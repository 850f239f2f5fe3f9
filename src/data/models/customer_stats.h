#pragma once

// The money figures of one customer or supplier over all time.
struct CustomerStats {
    double paid = 0.0;
    double outstanding = 0.0;
    double returns = 0.0;

    bool operator==(const CustomerStats&) const = default;
};
