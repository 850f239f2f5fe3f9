#pragma once

class BackupService;
class GoogleCredentialStore;

// The upload step of the automatic backup: a silent sign-in from the keychain, never the browser,
// then the temporary copy sent to Drive. Waits for each step (the background task has no window).
class DriveAutoUpload {
public:
    // True only when Drive took the archive; no remembered account, no token, a refused upload
    // or any error are false.
    static bool run(BackupService& service, GoogleCredentialStore& store);
};
