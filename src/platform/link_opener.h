#pragma once

#include "services/scheduler/command_runner.h"

#include <QString>
#include <QUrl>

// Opening a link ("mailto:", web addresses) with the program the desktop chose for it.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // Whether some program can take links like this one.
    virtual bool canOpen(const QUrl& url) = 0;
    // Hands the link over; false (or an exception) when that did not work.
    virtual bool open(const QUrl& url) = 0;
};

// The desktop's opener, through the freedesktop helpers. A "mailto:" link needs a mail program
// registered for it (xdg-mime names its desktop entry, and that entry is installed): xdg-open
// starts and answers success even when nothing takes the link. Other links need xdg-open.
// Opening is QDesktopServices::openUrl.
class DesktopLinkOpener : public LinkOpener {
public:
    explicit DesktopLinkOpener(CommandRunner runner = processRunner());

    bool canOpen(const QUrl& url) override;
    bool open(const QUrl& url) override;

private:
    bool hasMailProgram();

    CommandRunner runner_;
};
