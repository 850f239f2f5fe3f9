#pragma once

#include "platform/barcode_scanner.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// A scanner that reads the codes of its script in order (an empty text once the script is used
// up, like a person leaving the scanner). Answers on the next turn of the event loop, as the
// real scanners do, and records every scan it was asked for.
class ScriptedBarcodeScanner : public BarcodeScanner {
public:
    explicit ScriptedBarcodeScanner(QStringList script = {})
        : script(std::move(script))
    {
    }

    void scan(QWidget* host, Done done) override
    {
        ++scans;
        const QString code = script.isEmpty() ? QString() : script.takeFirst();
        QTimer::singleShot(0, host, [this, done = std::move(done), code] {
            done(code);
            ++answers;
        });
    }

    QStringList script;
    int scans = 0;
    int answers = 0; // scans whose code was handed back
};
