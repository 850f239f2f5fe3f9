#include "app.h"

#include <QLabel>
#include <QVBoxLayout>

KestovaApp::KestovaApp() = default;
KestovaApp::~KestovaApp() = default;

void KestovaApp::start()
{
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(new QLabel("Kestova"), 0, Qt::AlignCenter);
    window_->resize(1400, 900);
    window_->show();
}
