#pragma once

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <thread>

// While it lives, a thread of its own tells `progress`, every tenth of a second, the share of
// `expectedBytes` that this process has read from files since it began: the progress of one long
// statement that reads a whole file without stepping SQLite's program in between (quick_check
// walking every page). Where the system does not count the bytes read, it tells nothing. The
// caller must not use what `progress` reports to from its own thread while the watch lives.
class ReadBytesWatch {
public:
    ReadBytesWatch(double expectedBytes, std::function<void(double)> progress);
    ~ReadBytesWatch();

    ReadBytesWatch(const ReadBytesWatch&) = delete;
    ReadBytesWatch& operator=(const ReadBytesWatch&) = delete;

    // The bytes this process has read from files so far, or -1 where it is not counted.
    static qint64 bytesRead();

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};
