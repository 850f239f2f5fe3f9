#pragma once

#include <QList>
#include <QUrl>
#include <stdexcept>

#include "platform/link_opener.h"

// An opener for tests: records every link asked about and opened, and answers as told.
class RecordingLinkOpener : public LinkOpener {
public:
    bool canOpenAnswer = true;
    bool openAnswer = true;
    bool throwOnOpen = false;
    QList<QUrl> asked;
    QList<QUrl> opened;

    bool canOpen(const QUrl& url) override
    {
        asked.append(url);
        return canOpenAnswer;
    }

    bool open(const QUrl& url) override
    {
        opened.append(url);
        if (throwOnOpen)
            throw std::runtime_error("no mail program answered");
        return openAnswer;
    }
};
