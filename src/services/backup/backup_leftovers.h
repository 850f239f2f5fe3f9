#pragma once

#include <QtGlobal>
#include <chrono>

class BackupService;

// What a killed backup or restore leaves behind, each a full copy of the shop or part of one:
// the staged database beside the live one (".kestova-restore-*"), the staged pictures in the
// documents folder (".kestova-images-*"), partial archives in the backup folders
// ("<archive>.zip.part", "<archive>.zip.part.XXXXXX") and snapshots and copies in the temporary
// folder ("kestova-*"). Removed at start while holding the backup lock, so that no backup or
// restore is writing them; a work folder whose run is still going (a copy being shared) stays.
class BackupLeftovers {
public:
    struct Removed {
        int entries = 0;
        qint64 bytes = 0;
    };

    // Skips everything when the lock is not taken within `wait` (another run holds it, and
    // the next start tries again). Never throws.
    static Removed remove(BackupService& service, std::chrono::milliseconds wait = std::chrono::milliseconds(0));
};
