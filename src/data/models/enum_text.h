#pragma once

#include <QString>
#include <initializer_list>

// Reads a stored enumeration text: the value whose toText() is exactly `text` (letter case
// counts), else the fallback.
template <typename E>
E enumFromText(const QString& text, std::initializer_list<E> values, E fallback)
{
    for (E value : values) {
        if (text == toText(value))
            return value;
    }
    return fallback;
}
