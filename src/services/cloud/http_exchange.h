#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <functional>

// One HTTP request as the program sends it. The address is taken as encoded bytes: nothing in
// it is decoded or encoded again on the way out.
struct HttpCall {
    QByteArray method = "GET";
    QByteArray url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When set, a 200 answer's body is written to this file instead of memory.
    QString saveTo;
    // Hears the bytes sent of the body, or those received of the file saved (done, total; total -1
    // when unknown).
    std::function<void(qint64 done, qint64 total)> progress;
};

struct HttpAnswer {
    int status = 0;          // 0: no HTTP answer came
    QByteArray body;         // not filled when the body went to HttpCall::saveTo
    QString transportError;  // why no answer came ("Network timeout", a refused connection)
    bool answered() const { return status != 0; }
};

// Sends requests and waits for the answer in the calling thread's own event loop, so it is for
// worker threads and the background task, never the UI thread.
class HttpExchange {
public:
    // A request with no byte moving either way for this long fails as "Network timeout".
    static constexpr std::chrono::milliseconds defaultIdleTimeout{60000};

    static HttpAnswer send(const HttpCall& call, std::chrono::milliseconds idleTimeout = defaultIdleTimeout);
};
