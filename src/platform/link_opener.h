#pragma once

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

// The desktop's opener: a link can be opened when the freedesktop helpers that carry it to the
// user's program are installed (xdg-email for "mailto:", xdg-open for any link), and opening is
// QDesktopServices::openUrl.
class DesktopLinkOpener : public LinkOpener {
public:
    bool canOpen(const QUrl& url) override;
    bool open(const QUrl& url) override;
};
