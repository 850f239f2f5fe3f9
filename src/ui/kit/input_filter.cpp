#include "ui/kit/input_filter.h"

InputFilter::InputFilter(Filter filter, QObject* parent)
    : QValidator(parent)
    , filter(std::move(filter))
{
}

// Never refuses an edit: it rewrites the edit and clamps the cursor to the new length.
QValidator::State InputFilter::validate(QString& input, int& position) const
{
    input = filter(input);
    position = std::min(position, int(input.size()));
    return Acceptable;
}
