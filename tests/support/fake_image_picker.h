#pragma once

#include <QList>
#include <QString>

#include "platform/image_picker.h"

// A picker for tests: answers the queued paths in order ("" once the queue is empty, as a
// cancelled dialog does) and records every request. Several-picture picks answer the queued
// lists (empty once the queue is empty); the camera exists only when told.
class FakeImagePicker : public ImagePicker {
public:
    struct Request {
        Source source;
        int quality;
        int maxWidth;
    };

    QList<QString> answers;
    QList<QStringList> multiAnswers;
    QList<Request> requests;
    QList<int> multiLimits;
    bool camera = false;

    QString pickImage(QWidget*, Source source, int quality, int maxWidth = 0) override
    {
        requests.append({source, quality, maxWidth});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }

    QStringList pickImages(QWidget*, int quality, int maxWidth = 0, int limit = 0) override
    {
        requests.append({Source::Gallery, quality, maxWidth});
        multiLimits.append(limit);
        return multiAnswers.isEmpty() ? QStringList() : multiAnswers.takeFirst();
    }

    bool hasCamera() const override { return camera; }
};
