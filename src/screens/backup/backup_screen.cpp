#include "screens/backup/backup_screen.h"

#include "core/state/operation_error.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/app_menu.h"
#include "core/ui/card.h"
#include "core/ui/combo_label.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "services/cloud/drive_client.h"
#include "services/notification_service.h"
#include "services/scheduler/backup_scheduling.h"
#include "platform/backup_file_picker.h"
#include "platform/google_account_session.h"
#include "platform/share_service.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_widgets.h"
#include "screens/backup/drive_file_chooser.h"
#include "screens/backup/drive_setup_dialog.h"
#include "screens/backup/restart_prompt.h"
#include "screens/main_shell/main_shell.h"
#include "screens/main_shell/material_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

const QColor green(0x2E, 0x7D, 0x32);
const QColor red(0xB0, 0x00, 0x20);
const QColor blue(0x15, 0x65, 0xC0);

QString shownTime(const QDateTime& time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
}

BackupEnvironment defaultEnvironment(ProviderScope& scope)
{
    BackupEnvironment env;
    env.database = &scope.database();
    env.clock = scope.clock();
    env.tasks = &scope.extension<BackupScheduling>().tasks();
    return env;
}

} // namespace

BackupScreen::BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent)
    : PlaceholderPage(restoreOnly ? "Restore Backup" : "Backup & Restore", parent)
    , scope(scope)
    , navigator(navigator)
    , restoreOnly_(restoreOnly)
    , service(std::make_shared<BackupService>(defaultEnvironment(scope)))
    , ownShare(std::make_unique<DesktopShareService>())
    , ownPicker(std::make_unique<DesktopBackupFilePicker>())
    , share(ownShare.get())
    , picker(ownPicker.get())
    , relaunch(&RestartPrompt::relaunchProgram)
{
    setObjectName("backupScreen");
    buildBody();
    loadSettings();
    // On the next turn: a test hands in its own account layer first.
    QTimer::singleShot(0, this, &BackupScreen::tryRestoreSignIn);
}

BackupScreen::~BackupScreen() = default;

void BackupScreen::setBackupEnvironment(const BackupEnvironment& environment)
{
    service = std::make_shared<BackupService>(environment);
    loadSettings();
}

void BackupScreen::setShareService(ShareService* value)
{
    share = value ? value : ownShare.get();
}

void BackupScreen::setFilePicker(BackupFilePicker* value)
{
    picker = value ? value : ownPicker.get();
}

void BackupScreen::setRelaunch(std::function<void()> value)
{
    relaunch = std::move(value);
}

void BackupScreen::setRestoreFreeSpace(std::function<qint64(const QString&)> freeSpace)
{
    restoreFreeSpace = std::move(freeSpace);
}

void BackupScreen::setGoogleSignIn(GoogleSignIn* signIn)
{
    google = signIn;
}

void BackupScreen::buildBody()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("backupScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName("backupContent");
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(16, 8, 16, 24);
    auto* columnHost = new QWidget(content);
    columnHost->setMaximumWidth(720);
    auto* column = new QVBoxLayout(columnHost);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    outer->addStretch(1);
    outer->addWidget(columnHost, 4);
    outer->addStretch(1);
    scroll->setWidget(content);
    auto* pageLayout = qobject_cast<QVBoxLayout*>(layout());
    // The placeholder's stretch gives way to the scrolling column.
    delete pageLayout->takeAt(pageLayout->count() - 1);

    // The status card, "Continue to App" and the progress stay in sight above the scrolling
    // column: on small screens the tiles that report into them lie below the fold.
    statusArea = new QWidget(this);
    statusArea->setObjectName("backupStatusArea");
    auto* statusOuter = new QHBoxLayout(statusArea);
    statusOuter->setContentsMargins(16, 8, 16, 0);
    auto* statusHost = new QWidget(statusArea);
    statusHost->setMaximumWidth(720);
    auto* statusColumn = new QVBoxLayout(statusHost);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    statusColumn->setSpacing(8);
    statusOuter->addStretch(1);
    statusOuter->addWidget(statusHost, 4);
    statusOuter->addStretch(1);
    statusArea->hide();
    // Aligned with the column below, which loses the scroll bar's width while it shows.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, statusArea, [statusOuter, scroll](int, int max) {
        statusOuter->setContentsMargins(16, 8, 16 + (max > 0 ? scroll->verticalScrollBar()->sizeHint().width() : 0), 0);
    });
    pageLayout->addWidget(statusArea);
    pageLayout->addWidget(scroll, 1);

    // Status card.
    statusCard = new QFrame(statusHost);
    statusCard->setObjectName("statusCard");
    auto* statusRow = new QHBoxLayout(statusCard);
    statusRow->setContentsMargins(12, 10, 12, 10);
    statusIcon = new QLabel(statusCard);
    statusRow->addWidget(statusIcon);
    statusLabel = new QLabel(statusCard);
    statusLabel->setObjectName("statusText");
    statusLabel->setWordWrap(true);
    statusLabel->setTextFormat(Qt::PlainText); // errors carry answers from the network
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusRow->addWidget(statusLabel, 1);
    statusCard->hide();
    statusColumn->addWidget(statusCard);
    continueButton = new QPushButton("Continue to App", statusHost);
    continueButton->setObjectName("continueToAppButton");
    continueButton->setIcon(MaterialIcon::icon("check_circle", MaterialIcon::Variant::Outlined, 18, Qt::white));
    continueButton->hide();
    connect(continueButton, &QPushButton::clicked, this, &BackupScreen::continueToApp);
    statusColumn->addWidget(continueButton);

    progress = new QProgressBar(statusHost);
    progress->setObjectName("busyIndicator");
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(6);
    progress->setAccessibleName("Working");
    progress->hide();
    statusColumn->addWidget(progress);

    auto addTile = [&](QVBoxLayout* into, const char* name, const QString& icon, const QString& title,
                       const QString& subtitle, bool destructive, void (BackupScreen::*action)()) {
        auto* tile = new ActionTile(icon, title, subtitle, destructive, columnHost);
        tile->setObjectName(name);
        connect(tile, &Card::clicked, this, action);
        into->addWidget(tile);
        tiles.append(tile);
    };

    if (!restoreOnly_) {
        column->addWidget(new SectionHeader("Auto Backup", columnHost));
        auto* autoCard = new Card(columnHost);
        autoCard->setObjectName("autoBackupCard");
        auto* scheduleRow = new QHBoxLayout;
        auto* scheduleLabel = new QLabel("Schedule", autoCard);
        scheduleRow->addWidget(scheduleLabel, 1);
        scheduleCombo = new QComboBox(autoCard);
        scheduleCombo->setObjectName("scheduleCombo");
        nameComboAfterLabel(scheduleCombo, QStringLiteral("Schedule"));
        for (BackupSchedule schedule : BackupScheduleText::all())
            scheduleCombo->addItem(BackupScheduleText::label(schedule), int(schedule));
        scheduleLabel->setBuddy(scheduleCombo);
        scheduleRow->addWidget(scheduleCombo);
        autoCard->contentLayout()->addLayout(scheduleRow);
        connect(scheduleCombo, qOverload<int>(&QComboBox::activated), this, &BackupScreen::onScheduleChanged);

        scheduleDetails = new QWidget(autoCard);
        scheduleDetails->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        scheduleDetails->setObjectName("scheduleDetails");
        auto* details = new QVBoxLayout(scheduleDetails);
        details->setContentsMargins(0, 4, 0, 0);
        lastBackupRow = new InfoRow("alarm", "Last backup", "", scheduleDetails);
        lastBackupRow->setObjectName("lastBackupRow");
        details->addWidget(lastBackupRow);
        nextRunRow = new InfoRow("info", "Status", "", scheduleDetails);
        nextRunRow->setObjectName("nextRunRow");
        details->addWidget(nextRunRow);
        hintLabel = new QLabel(scheduleDetails);
        hintLabel->setObjectName("scheduleHint");
        hintLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        hintLabel->setFont(AppTheme::active().font(TextStyle::BodySmall));
        details->addWidget(hintLabel);
        driveRow = new QWidget(scheduleDetails);
        driveRow->setObjectName("driveAutoRow");
        auto* driveLine = new QHBoxLayout(driveRow);
        driveLine->setContentsMargins(0, 4, 0, 4);
        auto* driveTexts = new QVBoxLayout;
        driveTexts->setSpacing(2);
        auto* driveTitle = new QLabel("Also backup to Google Drive", driveRow);
        driveTexts->addWidget(driveTitle);
        driveRowEmail = new QLabel(driveRow);
        driveRowEmail->setObjectName("driveAutoEmail");
        driveRowEmail->setFont(AppTheme::active().font(TextStyle::BodySmall));
        driveTexts->addWidget(driveRowEmail);
        driveAutoNote = new QLabel("The nightly backup cannot upload: without a keychain, the Google sign-in lasts only "
                                   "while Kestova runs.",
                                   driveRow);
        driveAutoNote->setObjectName("driveAutoNote");
        driveAutoNote->setWordWrap(true);
        driveAutoNote->setFont(AppTheme::active().font(TextStyle::BodySmall));
        driveAutoNote->hide();
        driveTexts->addWidget(driveAutoNote);
        driveLine->addLayout(driveTexts, 1);
        driveSwitch = new QCheckBox(driveRow);
        driveSwitch->setObjectName("driveAutoSwitch");
        driveSwitch->setAccessibleName("Also backup to Google Drive");
        connect(driveSwitch, &QCheckBox::clicked, this, &BackupScreen::onDriveSwitch);
        driveLine->addWidget(driveSwitch);
        driveRow->hide();
        details->addWidget(driveRow);
        auto* folderRow = new QHBoxLayout;
        auto* folderTitle = new QLabel("Backup folder", scheduleDetails);
        folderRow->addWidget(folderTitle);
        folderLabel = new QLabel(scheduleDetails);
        folderLabel->setObjectName("backupFolderText");
        folderLabel->setMinimumWidth(80);
        folderLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        folderRow->addWidget(folderLabel, 1);
        auto* change = new QPushButton("Change", scheduleDetails);
        change->setObjectName("changeFolderButton");
        change->setProperty("variant", "text");
        connect(change, &QPushButton::clicked, this, &BackupScreen::pickBackupPath);
        folderRow->addWidget(change);
        details->addLayout(folderRow);
        scheduleDetails->hide();
        autoCard->contentLayout()->addWidget(scheduleDetails);
        column->addWidget(autoCard);

        column->addWidget(new SectionHeader("Local Backup", columnHost));
        addTile(column, "backupNowTile", "download", "Backup Now", "Save a backup on this device (keeps last 3)", false,
                &BackupScreen::manualLocalBackup);
        addTile(column, "exportTile", "sync_alt", "Export & Share", "Share backup ZIP via other apps", false,
                &BackupScreen::exportBackup);

        auto* listCard = new Card(columnHost);
        listCard->setObjectName("savedBackupsCard");
        backupsCard = listCard;
        backupsHeading = new QLabel(listCard);
        backupsHeading->setObjectName("savedBackupsHeading");
        QFont bold = backupsHeading->font();
        bold.setBold(true);
        backupsHeading->setFont(bold);
        listCard->contentLayout()->addWidget(backupsHeading);
        backupsList = new QVBoxLayout;
        backupsList->setSpacing(0);
        listCard->contentLayout()->addLayout(backupsList);
        listCard->hide();
        column->addWidget(listCard);
    }

    column->addWidget(new SectionHeader("Restore", columnHost));
    addTile(column, "importTile", "inbox", "Import from File", "Pick a backup ZIP file to restore", true,
            &BackupScreen::importBackup);

    column->addWidget(new SectionHeader("Google Drive", columnHost));
    auto* account = new Card(columnHost);
    account->setObjectName("googleAccountCard");
    accountCard = account;
    auto* accountRow = new QHBoxLayout;
    avatar = new QLabel(account);
    avatar->setObjectName("googleAvatar");
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setStyleSheet(QStringLiteral("#googleAvatar { background: %1; color: white; border-radius: 20px; font-weight: bold; }")
                              .arg(blue.name()));
    accountRow->addWidget(avatar);
    auto* accountTexts = new QVBoxLayout;
    accountTexts->setSpacing(2);
    accountName = new QLabel(account);
    accountName->setObjectName("googleAccountName");
    QFont nameFont = accountName->font();
    nameFont.setBold(true);
    accountName->setFont(nameFont);
    accountTexts->addWidget(accountName);
    accountEmail = new QLabel(account);
    accountEmail->setObjectName("googleAccountEmail");
    accountEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    accountTexts->addWidget(accountEmail);
    accountNotice = new QLabel(GoogleSignIn::noKeychainText(), account);
    accountNotice->setObjectName("googleAccountNotice");
    accountNotice->setWordWrap(true);
    accountNotice->setFont(AppTheme::active().font(TextStyle::BodySmall));
    accountNotice->hide();
    accountTexts->addWidget(accountNotice);
    accountRow->addLayout(accountTexts, 1);
    accountExpired = new QLabel(GoogleSignIn::expiredText(), account);
    accountExpired->setObjectName("googleAccountExpired");
    accountExpired->setWordWrap(true);
    accountExpired->hide();
    accountTexts->addWidget(accountExpired);
    signOutButton = new QPushButton("Sign out", account);
    signOutButton->setObjectName("signOutButton");
    signOutButton->setProperty("variant", "text");
    signOutButton->setStyleSheet(QStringLiteral("#signOutButton { color: %1; }").arg(AppTheme::readableInk(red).name()));
    connect(signOutButton, &QPushButton::clicked, this, &BackupScreen::signOut);
    accountRow->addWidget(signOutButton);
    account->contentLayout()->addLayout(accountRow);
    account->hide();
    column->addWidget(account);
    addTile(column, "driveBackupTile", "cloud_upload", "Backup to Google Drive", "Upload backup ZIP to your Drive", false,
            &BackupScreen::driveBackup);
    addTile(column, "driveRestoreTile", "cloud_download", "Restore from Google Drive", "Download and restore a Drive backup",
            true, &BackupScreen::driveRestore);

    auto* included = new QFrame(columnHost);
    included->setObjectName("includedCard");
    included->setStyleSheet(QStringLiteral("#includedCard { background: %1; border-radius: 12px; } "
                                           "#includedCard QLabel { color: #0D47A1; }")
                                .arg(QColor(0xE3, 0xF2, 0xFD).name()));
    auto* includedColumn = new QVBoxLayout(included);
    includedColumn->setContentsMargins(16, 12, 16, 12);
    auto* includedTitle = new QLabel("What is included", included);
    QFont bold = includedTitle->font();
    bold.setBold(true);
    includedTitle->setFont(bold);
    includedColumn->addWidget(includedTitle);
    for (const char* line : {"• All products, customers, vendors", "• All invoices and transactions", "• Staff records",
                             "• Product and profile photos"})
        includedColumn->addWidget(new QLabel(QString::fromUtf8(line), included));
    column->addSpacing(8);
    column->addWidget(included);
    column->addStretch(1);
}

void BackupScreen::loadSettings()
{
    const int generation = ++loadGeneration;
    std::shared_ptr<BackupService> svc = service;
    whenReady(
        this, QtConcurrent::run([svc] {
            Settings s;
            s.schedule = svc->getSchedule();
            s.lastBackup = svc->getLastBackupTime();
            s.nextRunLabel = svc->nextBackupLabel();
            if (svc->environment().tasks && s.schedule != BackupSchedule::off)
                s.hint = svc->environment().tasks->scheduler().runHint();
            s.backups = svc->getLocalBackups();
            s.backupFolder = svc->getBackupPath();
            s.driveAutoBackup = svc->getDriveAutoBackup();
            return s;
        }),
        [this, generation](const Settings& s) {
            if (generation == loadGeneration)
                showSettings(s);
        },
        [this](const QString& error) { setStatus("Loading failed: " + error, true); });
}

void BackupScreen::showSettings(const Settings& s)
{
    current = s;
    loaded = true;
    showAccount();
    if (restoreOnly_)
        return;
    scheduleCombo->setCurrentIndex(BackupScheduleText::all().indexOf(s.schedule));
    scheduleDetails->setVisible(s.schedule != BackupSchedule::off);
    lastBackupRow->setVisible(s.lastBackup.has_value());
    if (s.lastBackup)
        lastBackupRow->setValue(shownTime(*s.lastBackup));
    nextRunRow->setValue(s.nextRunLabel);
    hintLabel->setText(s.hint.isEmpty() ? QStringLiteral("Runs at 11:59 PM in background (app can be closed). Keeps last 3 backups.")
                                        : s.hint);
    const QString folder = s.backupFolder.isEmpty() ? QStringLiteral("Default (app storage)") : s.backupFolder;
    folderLabel->setToolTip(folder);
    folderLabel->setText(folderLabel->fontMetrics().elidedText(folder, Qt::ElideRight, std::max(80, folderLabel->width())));
    folderLabel->setAccessibleName(folder);
    rebuildBackupList();
}

void BackupScreen::rebuildBackupList()
{
    while (QLayoutItem* item = backupsList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    backupsCard->setVisible(!current.backups.isEmpty());
    backupsHeading->setText(QStringLiteral("Saved backups (%1)").arg(current.backups.size()));
    for (int i = 0; i < current.backups.size(); ++i) {
        const QFileInfo file = current.backups[i];
        auto* entry = new QWidget(backupsCard);
        entry->setObjectName(QStringLiteral("backupEntry%1").arg(i));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 6, 0, 6);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(shownTime(file.lastModified()), entry);
        title->setObjectName("backupEntryTitle");
        texts->addWidget(title);
        auto* subtitle = new QLabel(BackupService::formatSize(file.size()) + QStringLiteral("  ·  ") + file.fileName(), entry);
        subtitle->setObjectName("backupEntrySubtitle");
        subtitle->setFont(AppTheme::active().font(TextStyle::BodySmall));
        texts->addWidget(subtitle);
        row->addLayout(texts, 1);
        const bool sound = file.exists() && file.size() > 0;
        auto* mark = new QLabel(entry);
        mark->setObjectName("backupEntryMark");
        mark->setPixmap(MaterialIcon::pixmap(sound ? "check_circle" : "warning", MaterialIcon::Variant::Outlined, 20,
                                             sound ? green : red, devicePixelRatioF()));
        mark->setAccessibleName(sound ? "Backup file present" : "Backup file missing or empty");
        row->addWidget(mark);
        auto* menuButton = new QToolButton(entry);
        menuButton->setObjectName("backupEntryMenu");
        menuButton->setText(QStringLiteral("⋮"));
        menuButton->setAccessibleName("Actions for " + file.fileName());
        menuButton->setPopupMode(QToolButton::InstantPopup);
        menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        auto* menu = new AppMenu(menuButton);
        QAction* restore = menu->addAction("Restore");
        restore->setObjectName("restoreAction");
        QAction* shareAction = menu->addAction("Share");
        shareAction->setObjectName("shareAction");
        QAction* remove = menu->addDestructiveAction(QStringLiteral("Delete"));
        remove->setObjectName("deleteAction");
        connect(menu, &QMenu::aboutToShow, this, [this, restore] { restore->setEnabled(!busy); });
        connect(restore, &QAction::triggered, this, [this, file] {
            if (!busy)
                restoreLocalBackup(file);
        });
        connect(shareAction, &QAction::triggered, this, [this, file] { shareBackup(file.filePath()); });
        connect(remove, &QAction::triggered, this, [this, file] { deleteLocalBackup(file); });
        menuButton->setMenu(menu);
        row->addWidget(menuButton);
        if (i > 0)
            backupsList->addWidget(new Divider(Qt::Horizontal, backupsCard));
        backupsList->addWidget(entry);
    }
}

void BackupScreen::setStatus(const QString& text, bool error)
{
    status = text;
    statusError = error;
    statusCard->setVisible(!text.isEmpty());
    statusLabel->setText(text);
    const QColor fill = error ? QColor(0xFF, 0xEB, 0xEE) : QColor(0xE8, 0xF5, 0xE9);
    const QColor ink = error ? red : QColor(0x1B, 0x5E, 0x20);
    statusCard->setStyleSheet(QStringLiteral("#statusCard { background: %1; border-radius: 12px; } #statusText { color: %2; }")
                                  .arg(fill.name(), ink.name()));
    statusIcon->setPixmap(MaterialIcon::pixmap(error ? "warning" : "check_circle", MaterialIcon::Variant::Outlined, 22,
                                               ink, devicePixelRatioF()));
    statusLabel->setAccessibleName(text);
    continueButton->setVisible(restoreOnly_ && restored);
    statusArea->setVisible(!status.isEmpty() || busy || continueButton->isVisibleTo(statusArea));
}

void BackupScreen::setBusy(bool value)
{
    busy = value;
    progress->setVisible(value);
    statusArea->setVisible(!status.isEmpty() || busy || continueButton->isVisibleTo(statusArea));
    for (ActionTile* tile : std::as_const(tiles))
        tile->setEnabled(!value);
}

void BackupScreen::confirm(const QString& title, const QString& message, std::function<void()> onYes)
{
    ConfirmDialog::ask(this, title, message, "Continue", blue, [onYes = std::move(onYes)](bool yes) {
        if (yes)
            onYes();
    });
}

void BackupScreen::onScheduleChanged(int index)
{
    const BackupSchedule schedule = BackupScheduleText::all().value(index, BackupSchedule::off);
    if (schedule != BackupSchedule::off) {
        NotificationService::initialize();
        if (!NotificationService::areNotificationsEnabled())
            MessageBar::show(this, "Allow notifications in your device Settings so backup alerts can be delivered.", 5000);
    }
    std::shared_ptr<BackupService> svc = service;
    whenReady(
        this, QtConcurrent::run([svc, schedule] { svc->setSchedule(schedule); }),
        [this] {
            if (statusError && status.startsWith(QLatin1String("Schedule failed: ")))
                setStatus(QString());
            loadSettings();
        },
        [this](const QString& error) {
            setStatus("Schedule failed: " + error, true);
            loadSettings();
        });
}

void BackupScreen::pickBackupPath()
{
    const QString folder = picker->pickFolder(this, "Select Backup Folder");
    if (folder.isEmpty())
        return;
    service->setBackupPath(folder);
    current.backupFolder = folder;
    showSettings(current);
}

void BackupScreen::manualLocalBackup()
{
    if (busy)
        return;
    setBusy(true);
    setStatus("Creating backup…");
    std::shared_ptr<BackupService> svc = service;
    whenReady(this, QtConcurrent::run([svc] { return svc->createLocalBackup(); }), [this](const BackupResult& result) {
        setBusy(false);
        if (result.success && result.notice)
            setStatus(QStringLiteral("Backup saved ✓  (%1)\n%2").arg(BackupService::formatSize(result.size.value_or(0)), *result.notice));
        else if (result.success)
            setStatus(QStringLiteral("Backup saved ✓  (%1)").arg(BackupService::formatSize(result.size.value_or(0))));
        else
            setStatus("Backup failed: " + result.error.value_or(QString()), true);
        loadSettings();
    });
}

void BackupScreen::exportBackup()
{
    if (busy)
        return;
    setBusy(true);
    setStatus("Creating backup…");
    std::shared_ptr<BackupService> svc = service;
    whenReady(
        this, QtConcurrent::run([svc] { return svc->buildLockedTempZip(); }),
        [this](const QString& path) {
            setStatus("Sharing backup…");
            const ShareOutcome outcome = share->shareFile(this, path, QStringLiteral("kestova_backup.zip"));
            setBusy(false);
            if (outcome.failed())
                setStatus("Export failed: " + outcome.error, true);
            else
                setStatus(outcome.shared() ? QStringLiteral("Backup shared.") : QString());
        },
        [this](const QString& error) {
            setBusy(false);
            setStatus("Export failed: " + error, true);
        });
}

void BackupScreen::shareBackup(const QString& path)
{
    const ShareOutcome outcome = share->shareFile(this, path, QFileInfo(path).fileName());
    if (outcome.failed())
        MessageBar::show(this, "Share failed: " + outcome.error);
}

void BackupScreen::deleteLocalBackup(const QFileInfo& file)
{
    confirm("Delete Backup", QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(file.fileName()), [this, file] {
        QFile target(file.filePath());
        if (target.remove())
            setStatus("Backup deleted.");
        else
            setStatus("Delete failed: " + target.errorString(), true);
        loadSettings();
    });
}

void BackupScreen::restoreLocalBackup(const QFileInfo& file)
{
    confirm("Restore Backup",
            QStringLiteral("Restore from \"%1\"? This will overwrite current data.").arg(file.fileName()),
            [this, file] {
                if (busy)
                    return;
                setBusy(true);
                setStatus("Restoring…");
                restoreFromFile(file.filePath(), "Restore failed: ");
            });
}

void BackupScreen::importBackup()
{
    if (busy)
        return;
    confirm("Restore Backup", "This will overwrite current data. Continue?", [this] {
        if (busy)
            return;
        setBusy(true);
        setStatus("Picking backup file…");
        const QString path = picker->pickArchive(this);
        if (path.isEmpty()) {
            setBusy(false);
            setStatus("No file selected.");
            return;
        }
        setStatus("Restoring…");
        restoreFromFile(path, "Import failed: ");
    });
}

void BackupScreen::restoreFromFile(const QString& path, const QString& failureWords, std::shared_ptr<void> keepAlive)
{
    std::shared_ptr<BackupService> svc = service;
    auto freeSpace = restoreFreeSpace;
    // The window, not the screen, carries the outcome: the prompt must come even when the
    // screen was closed meanwhile, since the old connection is gone once the restore began.
    QWidget* window = navigator.window();
    QPointer<BackupScreen> self(this);
    auto again = relaunch;
    whenReady(&navigator, QtConcurrent::run([svc, path, freeSpace] {
                  BackupRestore restore(*svc);
                  if (freeSpace)
                      restore.setFreeSpace(freeSpace);
                  return restore.restore(path);
              }),
              [self, window, failureWords, again, keepAlive](const RestoreResult& result) {
                  if (self) {
                      self->setBusy(false);
                      self->restored = result.success;
                      if (result.success)
                          self->setStatus("Restore complete!");
                      else
                          self->setStatus(failureWords + result.error, true);
                  }
                  // Only a restore that went through all its steps: a failed one has opened the
                  // database it left in place again.
                  if (result.success)
                      RestartPrompt::open(window, again);
              });
}

void BackupScreen::continueToApp()
{
    navigator.pushAndRemoveAll(new MainShell(scope, navigator));
}

GoogleSignIn& BackupScreen::signInLayer()
{
    if (!google)
        google = &scope.extension<GoogleAccountSession>().signIn();
    return *google;
}

void BackupScreen::tryRestoreSignIn()
{
    signInLayer().signInSilently(this, [this](std::optional<GoogleAccount> found) {
        if (found && !account)
            account = found;
        showAccount(); // also a remembered sign-in that Google refused
    });
}

void BackupScreen::showAccount()
{
    const bool expired = !account && signInLayer().expired();
    accountCard->setVisible(account.has_value() || expired);
    accountExpired->setVisible(expired);
    avatar->setVisible(account.has_value());
    accountEmail->setVisible(account.has_value());
    signOutButton->setVisible(account.has_value());
    if (!account) {
        accountName->hide();
        accountNotice->hide();
    }
    if (account) {
        const QString letterOf = account->displayName.isEmpty() ? account->email : account->displayName;
        avatar->setText(letterOf.left(1).toUpper());
        avatar->setAccessibleName("Google account " + account->email);
        accountName->setText(account->displayName);
        accountName->setVisible(!account->displayName.isEmpty());
        accountEmail->setText(account->email);
        accountNotice->setVisible(!signInLayer().remembered());
    }
    if (driveRow) {
        driveRow->setVisible(account.has_value());
        driveRowEmail->setText(account ? account->email : QString());
        driveAutoNote->setVisible(account.has_value() && !signInLayer().remembered());
        driveSwitch->setChecked(current.driveAutoBackup);
    }
}

void BackupScreen::onDriveSwitch(bool on)
{
    service->setDriveAutoBackup(on);
    current.driveAutoBackup = service->getDriveAutoBackup();
    driveSwitch->setChecked(current.driveAutoBackup);
}

void BackupScreen::ensureSignedIn(std::function<void(const SignInOutcome&)> then)
{
    if (account)
        return then({account, QString(), false});
    setStatus("Signing in to Google…");
    signInLayer().signInSilently(this, [this, then](std::optional<GoogleAccount> found) {
        if (found) {
            account = found;
            showAccount();
            return then({found, QString(), false});
        }
        signInLayer().signIn(this, [this, then](const GoogleSignIn::Result& result) {
            if (result.account) {
                account = result.account;
                showAccount();
            }
            then({result.account, result.error, result.needsSetup});
        });
    });
}

void BackupScreen::signOut()
{
    // The stored option goes off even when the screen is closed before the sign-out ends.
    std::shared_ptr<BackupService> svc = service;
    QPointer<BackupScreen> self(this);
    GoogleSignIn& layer = signInLayer();
    layer.signOut(&layer, [svc, self] {
        svc->setDriveAutoBackup(false);
        if (!self)
            return;
        self->account.reset();
        self->current.driveAutoBackup = false;
        self->showAccount();
        self->setStatus("Signed out from Google.");
    });
}

void BackupScreen::showSignInExpired()
{
    account.reset();
    showAccount();
    setBusy(false);
    setStatus(GoogleSignIn::expiredText(), true);
}

bool BackupScreen::keepRenewal(const DriveToken& token)
{
    if (!signInLayer().keepRenewal(token))
        return false;
    showSignInExpired();
    return true;
}

void BackupScreen::failDrive(const QString& failureWords, const QString& error)
{
    setBusy(false);
    setStatus(failureWords + error, true);
}

void BackupScreen::withAccessToken(const QString& failureWords, std::function<void(const QString&)> then)
{
    signInLayer().accessToken(this, [this, failureWords, then](const QString& token) {
        if (token.isEmpty() && signInLayer().expired())
            return showSignInExpired();
        if (token.isEmpty())
            return failDrive(failureWords, "No access token");
        then(token);
    });
}

void BackupScreen::startDriveAction(const QString& failureWords, std::function<void()> then)
{
    setBusy(true);
    setStatus(QString());
    try {
        service->googleConfig().requireSafeAddresses();
    } catch (const OperationError& error) {
        return failDrive(failureWords, error.message());
    }
    ensureSignedIn([this, failureWords, then](const SignInOutcome& outcome) {
        if (outcome.needsSetup) {
            setBusy(false);
            setStatus(QString());
            return showDriveSetupDialog();
        }
        if (!outcome.error.isEmpty())
            return failDrive(failureWords, outcome.error);
        if (!outcome.account) {
            setBusy(false);
            return setStatus("Sign-in cancelled.");
        }
        then();
    });
}

void BackupScreen::driveBackup()
{
    if (busy)
        return;
    const QString words = QStringLiteral("Drive backup failed: ");
    startDriveAction(words, [this, words] {
        setStatus("Creating backup…");
        std::shared_ptr<BackupService> svc = service;
        whenReady(
            this, QtConcurrent::run([svc] { return svc->buildLockedTempZip(); }),
            [this, svc, words](const QString& archive) {
                setStatus("Uploading to Drive…");
                withAccessToken(words, [this, svc, archive](const QString& accessToken) {
                    auto token = std::make_shared<DriveToken>(signInLayer().driveToken(accessToken));
                    whenReady(this, QtConcurrent::run([svc, archive, token] { return svc->uploadFileToDrive(archive, *token); }),
                              [this, token](bool uploaded) {
                                  if (keepRenewal(*token))
                                      return;
                                  setBusy(false);
                                  if (uploaded)
                                      setStatus("Uploaded to Google Drive ✓");
                                  else
                                      setStatus("Drive upload failed. Please try again.", true);
                              });
                });
            },
            [this, words](const QString& error) { failDrive(words, error); });
    });
}

namespace {

// What a Drive step on a worker ended with: its value, or the text to show. Answers that Drive
// words itself ("Failed to list Drive files: ...") are shown as they are.
template <typename T>
struct DriveStep {
    T value{};
    QString error;
    bool shownAsIs = false;
};

template <typename T, typename F>
DriveStep<T> runDriveStep(F&& step)
{
    DriveStep<T> result;
    try {
        result.value = step();
    } catch (const DriveAnswerError& error) {
        result.error = error.message();
        result.shownAsIs = true;
    } catch (...) {
        result.error = errorMessage(std::current_exception());
    }
    return result;
}

} // namespace

void BackupScreen::driveRestore()
{
    if (busy)
        return;
    confirm("Restore from Drive", "This will overwrite current data with the latest Drive backup. Continue?", [this] {
        if (busy)
            return;
        const QString words = QStringLiteral("Drive restore failed: ");
        startDriveAction(words, [this, words] {
            withAccessToken(words, [this, words](const QString& accessToken) {
                setStatus("Looking for backups on Drive…");
                std::shared_ptr<BackupService> svc = service;
                auto token = std::make_shared<DriveToken>(signInLayer().driveToken(accessToken));
                whenReady(this, QtConcurrent::run([svc, token] {
                              return runDriveStep<QList<DriveFile>>([&] {
                                  const GoogleConfig config = svc->googleConfig();
                                  return DriveClient(config.driveBase(), svc->environment().networkIdleTimeout)
                                      .listBackups(*token);
                              });
                          }),
                          [this, words, token](const DriveStep<QList<DriveFile>>& listed) {
                              if (keepRenewal(*token))
                                  return;
                              if (!listed.error.isEmpty())
                                  return failDrive(listed.shownAsIs ? QString() : words, listed.error);
                              if (listed.value.isEmpty()) {
                                  setBusy(false);
                                  return setStatus("No backups found on Google Drive.");
                              }
                              if (listed.value.size() == 1)
                                  return downloadAndRestore(listed.value.first(), token);
                              pickDriveFile(listed.value, [this, token](std::optional<DriveFile> chosen) {
                                  if (!chosen) {
                                      setBusy(false);
                                      return setStatus("Restore cancelled.");
                                  }
                                  downloadAndRestore(*chosen, token);
                              });
                          });
            });
        });
    });
}

void BackupScreen::pickDriveFile(const QList<DriveFile>& files, std::function<void(std::optional<DriveFile>)> then)
{
    DriveFileChooser::choose(this, files, [files, then](std::optional<int> index) {
        then(index ? std::optional<DriveFile>(files.value(*index)) : std::nullopt);
    });
}

void BackupScreen::downloadAndRestore(const DriveFile& file, std::shared_ptr<DriveToken> token)
{
    setStatus("Downloading backup from Drive…");
    // A folder only this user can read, gone once the restore has ended.
    auto folder = std::make_shared<QTemporaryDir>();
    if (!folder->isValid())
        return failDrive("Drive restore failed: ", "Cannot create a temporary folder: " + folder->errorString());
    const QString target = folder->filePath("kestova_backup.zip");
    std::shared_ptr<BackupService> svc = service;
    const QString id = file.id;
    whenReady(this, QtConcurrent::run([svc, id, token, target] {
                  return runDriveStep<bool>([&] {
                      const GoogleConfig config = svc->googleConfig();
                      DriveClient(config.driveBase(), svc->environment().networkIdleTimeout).download(id, *token, target);
                      return true;
                  });
              }),
              [this, folder, target, token](const DriveStep<bool>& downloaded) {
                  if (keepRenewal(*token))
                      return;
                  if (!downloaded.error.isEmpty())
                      return failDrive(downloaded.shownAsIs ? QString() : QStringLiteral("Drive restore failed: "),
                                       downloaded.error);
                  setStatus("Restoring…");
                  restoreFromFile(target, "Drive restore failed: ", folder);
              });
}

void BackupScreen::showDriveSetupDialog()
{
    DriveSetupDialog::showOver(this, service->settingsFile());
}
