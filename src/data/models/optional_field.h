#pragma once

#include <optional>

// copyWith's named arguments: a value given replaces the field, none keeps it.
template <typename T>
void replaceIfGiven(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}
