#pragma once

// What a record reader makes of a stored value it cannot take (text in a number column, an
// infinity, an impossible date, a NULL where a value is required): a failure naming the column,
// for a single record that must be whole and for checking a file from outside; or a mark on the
// record, for lists, which show the row marked and keep it out of every figure.
enum class Unreadable { fail, mark };
