#pragma once

class Navigator;

// Local notifications. The root object installs the application's one navigator here, so that
// handling a notification can open a screen without a screen of its own to start from.
class NotificationService {
public:
    NotificationService() = delete;

    static Navigator* navigatorKey() { return navigator_; }
    static void setNavigatorKey(Navigator* navigator) { navigator_ = navigator; }

private:
    static inline Navigator* navigator_ = nullptr;
};
