/*
 * Modal help dialog listing the steps for setting up a Google Drive OAuth client, built as
 * word-wrapped paragraphs inside a scroll area. The two setting names come from GoogleConfig's key
 * constants, and the settings file path comes from the caller. Both appear in selectable
 * fixed-width labels so they can be copied. showOver opens it without blocking and deletes it when
 * closed.
 */
#include "screens/backup/drive_setup_dialog.h"

#include "screens/backup/backup_widgets.h"
#include "services/cloud/google_config.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Fixed-width, selectable by mouse or keyboard, and wrapped so long paths stay inside the dialog;
// its accessible name is its own text, so screen readers read the value.
QLabel* monospace(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    label->setAccessibleName(text);
    return label;
}

} // namespace

DriveSetupDialog::DriveSetupDialog(const QString& settingsFile, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("driveSetupDialog");
    setWindowTitle("Google Drive Setup");
    setModal(true);
    resize(560, 520);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(boldLabel("Google Drive Setup", this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("driveSetupScroll");
    // A resizable scroll widget makes the body follow the viewport width, which the paragraphs'
    // word wrap needs to break lines instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    // The right margin keeps the text clear of the vertical scroll bar.
    column->setContentsMargins(0, 0, 8, 0);
    // Captures body and column by reference, so it is only valid inside this constructor.
    auto paragraph = [&](const QString& text) {
        auto* label = new QLabel(text, body);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(label);
    };
    paragraph("Backups to Google Drive need an OAuth client of your own. Set it up once in the Google Cloud console:");
    paragraph("1. Choose or create a project.");
    paragraph("2. Enable the Google Drive API for that project.");
    paragraph("3. Configure the OAuth consent screen, and add your Google account as a test user while the app is "
              "in testing.");
    paragraph("4. Under Credentials, create an OAuth client ID of type \"Desktop app\" and note its client ID and "
              "client secret.");
    paragraph("5. Quit Kestova and enter the two values in its settings file, in the [General] section, under these "
              "names:");
    // Produces two key=value lines in settings-file form, one per GoogleConfig key, with
    // placeholders where the values go.
    column->addWidget(monospace(QStringLiteral("%1=<client ID>\n%2=<client secret>")
                                    .arg(QLatin1String(GoogleConfig::clientIdKey), QLatin1String(GoogleConfig::clientSecretKey)),
                                "driveSetupKeys", body));
    paragraph("The settings file:");
    column->addWidget(monospace(settingsFile, "driveSetupSettingsFile", body));
    paragraph("Then start Kestova again and sign in from the Google Drive section.");
    // The stretch keeps the text at the top when the viewport is taller than the content.
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("Got it", QDialogButtonBox::AcceptRole);
    ok->setObjectName("driveSetupGotIt");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    outer->addWidget(buttons);
}

void DriveSetupDialog::showOver(QWidget* parent, const QString& settingsFile)
{
    auto* dialog = new DriveSetupDialog(settingsFile, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
