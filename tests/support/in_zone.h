#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Runs the rest of a scope under another TZ setting (none: the process's own) and puts the old
// one back.
class InZone {
public:
    explicit InZone(const char* zone)
        : previous(qgetenv("TZ"))
        , hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        if (zone)
            qputenv("TZ", zone);
        tzset();
    }
    ~InZone()
    {
        if (hadZone)
            qputenv("TZ", previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray previous;
    bool hadZone;
};
