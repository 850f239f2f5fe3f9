#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

// The root object: owns the main window and applies the application-wide settings.
class KestovaApp : public QObject {
    Q_OBJECT
public:
    KestovaApp();
    ~KestovaApp() override;
    void start();

private:
    std::unique_ptr<QWidget> window_;
};
