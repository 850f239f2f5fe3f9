#pragma once

#include <QValidator>
#include <functional>

// Keeps only what filter leaves of every edit (typed, pasted or set), so the field never holds
// text the filter would refuse. The cursor stays where it was, within the kept text.
class InputFilter : public QValidator {
    Q_OBJECT
public:
    using Filter = std::function<QString(const QString&)>;

    InputFilter(Filter filter, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    Filter filter;
};
