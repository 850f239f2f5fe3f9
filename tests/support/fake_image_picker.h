#pragma once

#include <QList>
#include <QString>

#include "platform/image_picker.h"

// A picker for tests: answers the queued paths in order ("" once the queue is empty, as a
// cancelled dialog does) and records every request.
class FakeImagePicker : public ImagePicker {
public:
    struct Request {
        Source source;
        int quality;
        int maxWidth;
    };

    QList<QString> answers;
    QList<Request> requests;

    QString pickImage(QWidget*, Source source, int quality, int maxWidth = 0) override
    {
        requests.append({source, quality, maxWidth});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
