/*
 * A thread started by the constructor samples the process's read-byte count every 100 ms and
 * reports the share of the expected bytes read since then; the destructor stops it and joins it.
 */
#include "data/database/read_bytes_watch.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

ReadBytesWatch::ReadBytesWatch(double expectedBytes, std::function<void(double)> progress)
{
    const qint64 start = bytesRead();
    // With no count, no positive size or no receiver, no thread starts, and the destructor has
    // nothing to join.
    if (start < 0 || expectedBytes <= 0 || !progress)
        return;
    thread_ = std::thread([this, start, expectedBytes, progress = std::move(progress)] {
        while (!done_.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 now = bytesRead();
            // Checking `done_` again drops a report that would come after the destructor began.
            if (!done_.load() && now >= start)
                progress(std::min(1.0, double(now - start) / expectedBytes));
        }
    });
}

ReadBytesWatch::~ReadBytesWatch()
{
    done_ = true;
    if (thread_.joinable())
        thread_.join();
}

qint64 ReadBytesWatch::bytesRead()
{
    // Linux counts every byte read through the system's calls, from the page cache or the disk.
    std::ifstream io("/proc/self/io");
    std::string field;
    qint64 value = 0;
    // Reads "name: value" pairs until rchar: turns up; a file that cannot be read gives -1.
    while (io >> field >> value) {
        if (field == "rchar:")
            return value;
    }
    return -1;
}
