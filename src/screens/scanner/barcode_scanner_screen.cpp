/*
 * Runs a camera barcode scan as a pushed screen and returns the first code read to whoever pushed
 * it. BarcodeScannerScreen builds a top bar over a BarcodeCameraView and wires a
 * CameraBarcodeReader into both. Frames go to the view, while camera detections and manual entries
 * both end in handleDetection, which finishes at most once through done_. The reader starts on the
 * first show and stops on finish or destruction. ScreenBarcodeScanner either pushes that screen
 * or, with no camera, opens the manual entry dialog, and reports the result through its Done
 * callback.
 */
#include "screens/scanner/barcode_scanner_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"
#include "platform/barcode_scanner_camera.h"
#include "platform/barcode_scanner_manual.h"
#include "ui/kit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives the name as both tooltip and accessible name, so an icon-only button still carries a
// label.
QToolButton* barButton(QWidget* parent, const QString& objectName, const QString& icon, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 24, AppTheme::active().accents.onAccent));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

} // namespace

BarcodeScannerScreen::BarcodeScannerScreen(Navigator& navigator, ScannerLook look, QWidget* parent)
    : QWidget(parent)
    , navigator_(navigator)
    , look_(std::move(look))
{
    setObjectName(QStringLiteral("barcodeScannerScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("scannerTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#scannerTopBar { background: %1; } QLabel { color: %2; }"
                                      " QToolButton { background: transparent; border: none; border-radius: 18px; }"
                                      " QToolButton:hover, QToolButton:focus { background: %3; }")
                           .arg(AppTheme::css(AppTheme::active().accents.scannerBar), AppTheme::css(AppTheme::active().accents.onAccent), AppTheme::css(AppTheme::active().accents.onAccentHover)));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    auto* back = barButton(bar, QStringLiteral("scannerBackButton"), QStringLiteral("close"), tr("Back"));
    auto* title = new QLabel(look_.title, bar);
    title->setObjectName(QStringLiteral("scannerTitle"));
    QFont titleFont = title->font();
    // Only pixel-sized fonts are enlarged, by a fifth with integer division (15 px becomes 18 px).
    // A point-sized font reports pixelSize() as -1 and keeps its size.
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(titleFont.pixelSize() * 6 / 5);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* manual = barButton(bar, QStringLiteral("scannerManualButton"), QStringLiteral("keyboard"), tr("Type code"));
    torch_ = barButton(bar, QStringLiteral("scannerTorchButton"), QStringLiteral("flash_off"), tr("Torch"));
    switchCamera_ =
        barButton(bar, QStringLiteral("scannerSwitchCameraButton"), QStringLiteral("cameraswitch"), tr("Switch camera"));
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);
    barLayout->addWidget(manual);
    barLayout->addWidget(torch_);
    barLayout->addWidget(switchCamera_);
    layout->addWidget(bar);

    view_ = new BarcodeCameraView(this);
    view_->setFrameStyle(look_.frameColor, look_.frameWidth);
    view_->setHint(look_.hint);
    layout->addWidget(view_, 1);

    reader_ = new CameraBarcodeReader(this);
    connect(reader_, &CameraBarcodeReader::frameReady, view_, &BarcodeCameraView::setFrame);
    connect(reader_, &CameraBarcodeReader::detected, this, &BarcodeScannerScreen::handleDetection);
    // A camera failure keeps the screen open and shows a message pointing to manual entry.
    connect(reader_, &CameraBarcodeReader::failed, this, [this](const QString& message) {
        view_->setMessage(tr("Camera unavailable: %1. Use \"Type code\" instead.").arg(message));
    });
    connect(reader_, &CameraBarcodeReader::torchChanged, this, &BarcodeScannerScreen::refreshTorch);
    // The click only asks the reader for the opposite state; the icon follows when the reader
    // emits torchChanged.
    connect(torch_, &QToolButton::clicked, this, [this] { reader_->setTorchOn(!reader_->torchOn()); });
    // Switching camera can change torch support, so the buttons are redrawn at once instead of
    // waiting for a signal.
    connect(switchCamera_, &QToolButton::clicked, this, [this] {
        reader_->switchCamera();
        refreshTorch();
    });
    // done_ stops a second pop, for example Back clicked after a code was already handed back.
    // Back pops without a value.
    connect(back, &QToolButton::clicked, this, [this] {
        if (!done_) {
            done_ = true;
            navigator_.pop();
        }
    });
    connect(manual, &QToolButton::clicked, this, &BarcodeScannerScreen::openManualEntry);
    // Draws the buttons from what the reader reports before the camera has started.
    refreshTorch();
}

BarcodeScannerScreen::~BarcodeScannerScreen()
{
    // Stops the reader on every way out, including Back, which does not go through finish.
    reader_->stop();
}

void BarcodeScannerScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // started_ limits the start to the first show, so showing the screen again later does not
    // restart the reader.
    if (!started_) {
        started_ = true;
        reader_->start();
        refreshTorch();
    }
}

void BarcodeScannerScreen::refreshTorch()
{
    const bool on = reader_->torchOn();
    torch_->setIcon(MaterialIcon::icon(on ? QStringLiteral("flash_on") : QStringLiteral("flash_off"), MaterialIcon::Variant::Outlined, 24, AppTheme::active().accents.onAccent));
    // Without torch support the button stays visible but disabled. The switch button needs at
    // least two cameras.
    torch_->setEnabled(reader_->torchSupported());
    torch_->setAccessibleName(on ? tr("Torch on") : tr("Torch off"));
    switchCamera_->setEnabled(reader_->cameraCount() > 1);
}

void BarcodeScannerScreen::handleDetection(const QString& code)
{
    // Empty codes are ignored, and so is anything after the first accepted code, so at most one
    // result is popped.
    if (done_ || code.isEmpty())
        return;
    finish(code);
}

void BarcodeScannerScreen::finish(const QString& code)
{
    // done_ is set before stopping and popping, so a detection delivered during either step is
    // dropped.
    done_ = true;
    reader_->stop();
    navigator_.pop(code);
}

void BarcodeScannerScreen::openManualEntry()
{
    // The dialog deletes itself when closed. Only an accepted entry reaches handleDetection, so
    // cancelling leaves the camera screen open.
    auto* dialog = new ManualBarcodeDialog({}, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { handleDetection(dialog->code()); });
    dialog->open();
}

ScreenBarcodeScanner::ScreenBarcodeScanner(Navigator& navigator, ScannerLook look)
    : navigator_(navigator)
    , look_(std::move(look))
{
}

QString ScreenBarcodeScanner::noCameraText()
{
    return QObject::tr("No camera found on this computer.");
}

void ScreenBarcodeScanner::scan(QWidget* host, Done done)
{
    // With no camera, the manual dialog replaces the screen. finished fires on both accept and
    // reject, so done is called either way, with an empty string on cancel.
    if (!CameraBarcodeReader::cameraAvailable()) {
        auto* dialog = new ManualBarcodeDialog(noCameraText(), host);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &QDialog::finished, host, [dialog, done](int result) {
            done(result == QDialog::Accepted ? dialog->code() : QString());
        });
        dialog->open();
        return;
    }
    // The screen is pushed with the host as opener; the value it pops with reaches done as a
    // string.
    navigator_.push(new BarcodeScannerScreen(navigator_, look_), host,
                    [done](const QVariant& result) { done(result.toString()); });
}
