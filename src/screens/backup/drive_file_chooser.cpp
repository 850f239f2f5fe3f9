/*
 * Modal list of Drive backups, one cloud-icon row per file titled by its creation time, where
 * choosing a row stores its index and accepts. choose opens the dialog without blocking and
 * deletes it once closed. It then passes the stored index on acceptance, or nothing on rejection,
 * to the caller's callback, and skips the callback if the parent widget has already been
 * destroyed.
 */
#include "screens/backup/drive_file_chooser.h"
#include "core/theme/app_theme.h"

#include "screens/backup/backup_widgets.h"
#include "core/ui/material_icon.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

DriveFileChooser::DriveFileChooser(const QList<DriveFile>& files, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("chooseBackupDialog");
    setWindowTitle("Choose Backup");
    setModal(true);
    resize(380, 360);
    auto* column = new QVBoxLayout(this);
    column->addWidget(boldLabel("Choose Backup", this));
    list_ = new QListWidget(this);
    list_->setObjectName("driveBackupList");
    list_->setAccessibleName("Drive backups");
    const QIcon cloud = MaterialIcon::icon("cloud", MaterialIcon::Variant::Outlined, 20, AppTheme::active().accents.brand);
    for (int i = 0; i < files.size(); ++i)
        list_->addItem(new QListWidgetItem(cloud, entryTitle(files[i], i)));
    list_->setCurrentRow(0);
    // Activation (Enter or a double-click) and a single click both pick the row, so one click is
    // enough to choose.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        chosen_ = list_->row(item);
        accept();
    });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        chosen_ = list_->row(item);
        accept();
    });
    column->addWidget(list_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("chooseBackupCancel");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    list_->setFocus();
}

DriveFileChooser* DriveFileChooser::choose(QWidget* parent, const QList<DriveFile>& files,
                                           std::function<void(std::optional<int>)> chosen)
{
    auto* dialog = new DriveFileChooser(files, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Guards the callback: if the parent is destroyed while the dialog is open, owner becomes null
    // and the answer is dropped.
    QPointer<QWidget> owner(parent);
    connect(dialog, &QDialog::finished, dialog, [dialog, owner, chosen = std::move(chosen)](int result) {
        if (owner)
            chosen(result == QDialog::Accepted ? dialog->chosen_ : std::nullopt);
    });
    dialog->open();
    return dialog;
}

QString DriveFileChooser::entryTitle(const DriveFile& file, int index)
{
    const QDateTime created = QDateTime::fromString(file.createdTime, Qt::ISODateWithMs);
    // An empty or unparsable createdTime falls back to the position, so index 2 gives "Backup 3".
    if (!created.isValid())
        return QStringLiteral("Backup %1").arg(index + 1);
    return created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
