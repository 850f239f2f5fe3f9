#pragma once

#include <QString>
#include <functional>

// After a large commit (the fill of the kept sums rewrites most pages of a file made before
// them) the file's write-ahead log holds every changed page, and copying them into the file takes
// seconds at 1,000,000 documents, inside one call that tells nothing. Here the copy runs on a
// connection of its own on another thread, while the caller's thread tells how far it has come.
namespace LogCheckpoint {

// Copies the log of the file at `path` into the file (a passive checkpoint: nothing waits for it,
// and what a reader still needs stays). `at` hears the share copied, on the caller's thread: the
// bytes the process wrote since it began against the log's size where the system tells them
// (Linux), else only the end.
void run(const QString& path, const std::function<void(double)>& at);

} // namespace LogCheckpoint
