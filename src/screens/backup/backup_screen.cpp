/*
 * Builds the backup and restore page on a PlaceholderPage and drives it from the shared
 * BackupOperations of BackupJobs. The operations object does the work and holds status, progress,
 * settings and account; the screen only renders them. Each operations signal maps to one show
 * method. Tiles, menus and dialogs call back into operations, and every restore and delete asks
 * for confirmation first. In restore-only mode the auto-backup and local-backup sections are never
 * built: showSettings returns early and showAccount tests driveRow before touching them.
 * bindPrompts installs the dialogs that operations opens, and setShareService, setFilePicker and
 * setRelaunch rerun it so the prompts capture the current services.
 */
#include "screens/backup/backup_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/app_menu.h"
#include "core/ui/card.h"
#include "core/ui/combo_label.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/progress_panel.h"
#include "services/backup/backup_operations.h"
#include "platform/backup_file_picker.h"
#include "platform/google_account_session.h"
#include "platform/share_service.h"
#include "providers/backup_jobs.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_outcome_notice.h"
#include "screens/backup/backup_widgets.h"
#include "screens/backup/drive_file_chooser.h"
#include "screens/backup/drive_setup_dialog.h"
#include "screens/backup/google_account_card.h"
#include "screens/backup/restart_prompt.h"
#include "screens/main_shell/main_shell.h"
#include "core/ui/material_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// References into the accents of the theme object that AppTheme::active() returns during static
// initialisation.
const QColor& green = AppTheme::active().accents.settled;
const QColor& red = AppTheme::active().accents.danger;
const QColor& blue = AppTheme::active().accents.brand;

QString shownTime(const QDateTime& time)
{
    // A fixed English locale keeps the month abbreviation in English whatever the system locale;
    // the time is turned to local time first.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
}

// A column at most 720 wide, centred between two stretches in `parent`.
struct CentredColumn {
    QHBoxLayout* outer;
    QWidget* host;
    QVBoxLayout* column;
};

// The outer layout is installed on parent. With stretches 1 and 1 around the host's 4, the host
// takes two thirds of the width until the 720 cap holds it. The scrolling content passes a bottom
// margin of 24, the status area 0.
CentredColumn centredColumn(QWidget* parent, int bottomMargin)
{
    auto* outer = new QHBoxLayout(parent);
    outer->setContentsMargins(16, 8, 16, bottomMargin);
    auto* host = new QWidget(parent);
    host->setMaximumWidth(720);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    outer->addStretch(1);
    outer->addWidget(host, 4);
    outer->addStretch(1);
    return {outer, host, column};
}

} // namespace

// share and picker start as the screen's own desktop services. The setters may point them
// elsewhere, and a null argument brings back these owned ones.
BackupScreen::BackupScreen(ProviderScope& scope, Navigator& navigator, bool restoreOnly, QWidget* parent)
    : PlaceholderPage(restoreOnly ? "Restore Backup" : "Backup & Restore", parent)
    , scope(scope)
    , navigator(navigator)
    , restoreOnly_(restoreOnly)
    , operations(&scope.extension<BackupJobs>().operations())
    , ownShare(std::make_shared<DesktopShareService>())
    , ownPicker(std::make_shared<DesktopBackupFilePicker>())
    , share(ownShare.get())
    , picker(ownPicker.get())
    , relaunch(&RestartPrompt::relaunchProgram)
{
    setObjectName("backupScreen");
    buildBody();
    bindOperations();
    // Creates the outcome notice on the first visit and finds the same one on later visits.
    BackupOutcomeNotice::follow(*operations, navigator);
    // A job started on an earlier visit may still run: shown at once, its tiles disabled.
    operations->clearOutcome();
    showBusy();
    // Settings already loaded on an earlier visit show at once, before load() reports again.
    if (operations->isLoaded())
        showSettings();
    operations->load();
    // On the next turn: a test hands in its own account layer first.
    QTimer::singleShot(0, operations, &BackupOperations::restoreSignIn);
}

BackupScreen::~BackupScreen() = default;

void BackupScreen::setBackupEnvironment(const BackupEnvironment& environment)
{
    operations->setEnvironment(environment);
}

void BackupScreen::setShareService(ShareService* value)
{
    // Rebinding matters because the prompts captured the previous service pointer.
    share = value ? value : ownShare.get();
    bindPrompts();
}

void BackupScreen::setFilePicker(BackupFilePicker* value)
{
    picker = value ? value : ownPicker.get();
    bindPrompts();
}

void BackupScreen::setRelaunch(std::function<void()> value)
{
    relaunch = std::move(value);
    // The restart prompt holds its own copy of relaunch, so it must be rebuilt to see the new
    // function.
    bindRestartPrompt();
}

void BackupScreen::setRestoreFreeSpace(std::function<qint64(const QString&)> freeSpace)
{
    operations->setRestoreFreeSpace(std::move(freeSpace));
}

void BackupScreen::setGoogleSignIn(GoogleSignIn* signIn)
{
    operations->setGoogleSignIn(signIn);
}

bool BackupScreen::isBusy() const
{
    return operations->isBusy();
}

QString BackupScreen::statusText() const
{
    return operations->statusText();
}

bool BackupScreen::statusIsError() const
{
    return operations->statusIsError();
}

bool BackupScreen::isLoaded() const
{
    return operations->isLoaded();
}

std::optional<GoogleAccount> BackupScreen::signedInAccount() const
{
    return operations->account();
}

void BackupScreen::buildBody()
{
    // The scroll area goes into PlaceholderPage's layout below the status area, with stretch 1 so
    // it takes the remaining height.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("backupScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A Tab stop of its own would show no ring; it scrolls to whichever control takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll);
    content->setObjectName("backupContent");
    const CentredColumn page = centredColumn(content, 24);
    QWidget* columnHost = page.host;
    QVBoxLayout* column = page.column;
    scroll->setWidget(content);
    auto* pageLayout = qobject_cast<QVBoxLayout*>(layout());
    // The placeholder's stretch gives way to the scrolling column.
    delete pageLayout->takeAt(pageLayout->count() - 1);

    // The status card, "Continue to App" and the progress stay in sight above the scrolling
    // column: on small screens the tiles that report into them lie below the fold.
    statusArea = new QWidget(this);
    statusArea->setObjectName("backupStatusArea");
    const CentredColumn top = centredColumn(statusArea, 0);
    QHBoxLayout* statusOuter = top.outer;
    QWidget* statusHost = top.host;
    QVBoxLayout* statusColumn = top.column;
    // Hidden until showStatus or showBusy finds text, work or the continue button to show.
    statusArea->hide();
    // Aligned with the column below, which loses the scroll bar's width while it shows.
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, statusArea, [statusOuter, scroll](int, int max) {
        // The scroll bar's width is added to the right margin only while the range is non-zero,
        // when the bar shows.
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
    statusIcon->setObjectName("statusIcon");
    statusRow->addWidget(statusIcon);
    statusLabel = new QLabel(statusCard);
    statusLabel->setObjectName("statusText");
    statusLabel->setWordWrap(true);
    statusLabel->setTextFormat(Qt::PlainText); // errors carry answers from the network
    statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusRow->addWidget(statusLabel, 1);
    // showStatus shows the card once the status text is non-empty.
    statusCard->hide();
    statusColumn->addWidget(statusCard);
    continueButton = new QPushButton("Continue to App", statusHost);
    continueButton->setObjectName("continueToAppButton");
    continueButton->setIcon(MaterialIcon::icon("check_circle", MaterialIcon::Variant::Outlined, 18, AppTheme::active().accents.onAccent));
    // Shown only in restore-only mode after a restore, by showStatus.
    continueButton->hide();
    connect(continueButton, &QPushButton::clicked, this, &BackupScreen::continueToApp);
    statusColumn->addWidget(continueButton);

    progress = new ProgressPanel(false, statusHost);
    progress->setObjectName("busyIndicator");
    // showBusy shows the panel while an operation is busy.
    progress->hide();
    statusColumn->addWidget(progress);

    // Every tile is recorded in tiles, so showBusy can disable them together and track which one
    // had the focus.
    auto addTile = [&](QVBoxLayout* into, const char* name, const QString& icon, const QString& title,
                       const QString& subtitle, bool destructive, std::function<void()> action) {
        auto* tile = new ActionTile(icon, title, subtitle, destructive, columnHost);
        tile->setObjectName(name);
        connect(tile, &Card::clicked, this, std::move(action));
        into->addWidget(tile);
        tiles.append(tile);
    };

    // Restore-only mode skips the schedule, the local backup tiles and the saved list, so the
    // pointers set below are never assigned there.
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
        // Each item also stores the schedule as int data. The combo index and the position in
        // BackupScheduleText::all() are kept equal, which onScheduleChanged and showSettings
        // depend on.
        for (BackupSchedule schedule : BackupScheduleText::all())
            scheduleCombo->addItem(BackupScheduleText::label(schedule), int(schedule));
        scheduleLabel->setBuddy(scheduleCombo);
        scheduleRow->addWidget(scheduleCombo);
        autoCard->contentLayout()->addLayout(scheduleRow);
        // activated fires only on a user's choice, not on showSettings' setCurrentIndex, so
        // showing the settings never writes them back.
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
        // Ignored lets a long hint shrink to the card instead of widening it.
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
        // showAccount shows the note only while signed in with a sign-in that is not remembered.
        driveAutoNote->hide();
        driveTexts->addWidget(driveAutoNote);
        driveLine->addLayout(driveTexts, 1);
        driveSwitch = new QCheckBox(driveRow);
        driveSwitch->setObjectName("driveAutoSwitch");
        driveSwitch->setAccessibleName("Also backup to Google Drive");
        // Toggled, not clicked: an assistive technology's toggle never clicks.
        connect(driveSwitch, &QCheckBox::toggled, this, &BackupScreen::onDriveSwitch);
        driveLine->addWidget(driveSwitch);
        driveRow->hide();
        details->addWidget(driveRow);
        auto* folderRow = new QHBoxLayout;
        auto* folderTitle = new QLabel("Backup folder", scheduleDetails);
        folderRow->addWidget(folderTitle);
        folderLabel = new QLabel(scheduleDetails);
        folderLabel->setObjectName("backupFolderText");
        folderLabel->setMinimumWidth(80);
        // Ignored width lets a long path shrink the label. showSettings elides the text to fit and
        // keeps the full path in the tooltip.
        folderLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        folderRow->addWidget(folderLabel, 1);
        auto* change = new QPushButton("Change", scheduleDetails);
        change->setObjectName("changeFolderButton");
        change->setProperty("variant", "text");
        connect(change, &QPushButton::clicked, this, &BackupScreen::pickBackupPath);
        folderRow->addWidget(change);
        details->addLayout(folderRow);
        // showSettings shows the details whenever the schedule is not off.
        scheduleDetails->hide();
        autoCard->contentLayout()->addWidget(scheduleDetails);
        column->addWidget(autoCard);

        column->addWidget(new SectionHeader("Local Backup", columnHost));
        addTile(column, "backupNowTile", "download", "Backup Now", "Save a backup on this device (keeps last 3)", false,
                [this] { operations->backupNow(); });
        addTile(column, "exportTile", "sync_alt", "Export & Share", "Share backup ZIP via other apps", false,
                [this] { operations->exportBackup(); });

        auto* listCard = new Card(columnHost);
        listCard->setObjectName("savedBackupsCard");
        backupsCard = listCard;
        backupsHeading = boldLabel(QString(), listCard);
        backupsHeading->setObjectName("savedBackupsHeading");
        listCard->contentLayout()->addWidget(backupsHeading);
        backupsList = new QVBoxLayout;
        backupsList->setSpacing(0);
        listCard->contentLayout()->addLayout(backupsList);
        // rebuildBackupList shows the card only when there is at least one saved backup.
        listCard->hide();
        column->addWidget(listCard);
    }

    column->addWidget(new SectionHeader("Restore", columnHost));
    // Both restore tiles pass destructive as true, as they overwrite current data.
    addTile(column, "importTile", "inbox", "Import from File", "Pick a backup ZIP file to restore", true,
            [this] { importBackup(); });

    column->addWidget(new SectionHeader("Google Drive", columnHost));
    accountCard = new GoogleAccountCard(columnHost);
    connect(accountCard, &GoogleAccountCard::signOutClicked, this, [this] { operations->signOut(); });
    column->addWidget(accountCard);
    addTile(column, "driveBackupTile", "cloud_upload", "Backup to Google Drive", "Upload backup ZIP to your Drive", false,
            [this] { operations->driveBackup(); });
    addTile(column, "driveRestoreTile", "cloud_download", "Restore from Google Drive", "Download and restore a Drive backup",
            true, [this] { driveRestore(); });

    auto* included = new QFrame(columnHost);
    included->setObjectName("includedCard");
    included->setStyleSheet(QStringLiteral("#includedCard { background: %1; border-radius: 12px; } "
                                           "#includedCard QLabel { color: %2; }")
                                .arg(AppTheme::active().accents.infoTint.name(), AppTheme::css(AppTheme::active().accents.infoInk)));
    auto* includedColumn = new QVBoxLayout(included);
    includedColumn->setContentsMargins(16, 12, 16, 12);
    includedColumn->addWidget(boldLabel("What is included", included));
    for (const char* line : {"• All products, customers, vendors", "• All invoices and transactions", "• Staff records",
                             "• Product and profile photos"})
        includedColumn->addWidget(new QLabel(QString::fromUtf8(line), included));
    column->addSpacing(8);
    column->addWidget(included);
    column->addStretch(1);
}

void BackupScreen::bindOperations()
{
    BackupOperations* ops = operations;
    // The scope is captured by pointer and the session looked up only when operations asks for a
    // sign-in; setGoogleSignIn can supply another one.
    ops->setDefaultSignIn([scope = &scope]() -> GoogleSignIn& { return scope->extension<GoogleAccountSession>().signIn(); });
    bindPrompts();

    connect(ops, &BackupOperations::statusChanged, this, &BackupScreen::showStatus);
    connect(ops, &BackupOperations::busyChanged, this, &BackupScreen::showBusy);
    connect(ops, &BackupOperations::progressChanged, this, &BackupScreen::showProgress);
    connect(ops, &BackupOperations::settingsChanged, this, &BackupScreen::showSettings);
    connect(ops, &BackupOperations::accountChanged, this, &BackupScreen::showAccount);
    // The notifications hint stays up for 5000 ms.
    connect(ops, &BackupOperations::notificationsOff, this, [this] {
        MessageBar::show(this, "Allow notifications in your device Settings so backup alerts can be delivered.", 5000);
    });
}

void BackupScreen::bindPrompts()
{
    // Nothing of the screen is held but through the guard: an export's copy or a Drive listing
    // may end after the owner has left it. A screen popped but not yet deleted is no parent: its
    // dialog would go with it.
    auto over = [screen = QPointer<QWidget>(this), nav = QPointer<Navigator>(&navigator)]() -> QWidget* {
        // The visible screen is the parent; otherwise the navigator's window, or null once the
        // navigator is gone too.
        if (screen && screen->isVisible())
            return screen;
        return nav ? nav->window() : nullptr;
    };
    BackupPrompts& prompts = operations->prompts();
    // kept shares ownership of the screen's own picker, so that one outlives the screen. A picker
    // set through setFilePicker is captured only as a pointer.
    prompts.pickArchive = [over, picker = picker, kept = ownPicker] { return picker->pickArchive(over()); };
    prompts.share = [over, share = share, kept = ownShare](const QString& path, const QString& fileName) {
        const ShareOutcome outcome = share->shareFile(over(), path, fileName);
        // A failed share carries its error text. Otherwise the answer is Shared, or Cancelled when
        // nothing was shared.
        if (outcome.failed())
            return BackupShareAnswer{BackupShareAnswer::Kind::Failed, outcome.error};
        return BackupShareAnswer{outcome.shared() ? BackupShareAnswer::Kind::Shared : BackupShareAnswer::Kind::Cancelled, {}};
    };
    prompts.chooseDriveFile = [over](const QList<DriveFile>& files, std::function<void(std::optional<int>)> chosen) {
        DriveFileChooser::choose(over(), files, std::move(chosen));
    };
    prompts.driveSetup = [over](const QString& settingsFile) { DriveSetupDialog::showOver(over(), settingsFile); };
    bindRestartPrompt();
}

void BackupScreen::bindRestartPrompt()
{
    // Holds nothing of the screen, which may be gone by then.
    operations->prompts().restored = [nav = QPointer<Navigator>(&navigator), again = relaunch] {
        RestartPrompt::open(nav ? nav->window() : nullptr, again);
    };
}

void BackupScreen::showSettings()
{
    showAccount();
    if (restoreOnly_)
        return;
    const BackupOperations::Settings& s = operations->settings();
    // A schedule missing from all() gives -1, which leaves the combo with no selection.
    scheduleCombo->setCurrentIndex(BackupScheduleText::all().indexOf(s.schedule));
    scheduleDetails->setVisible(s.schedule != BackupSchedule::off);
    lastBackupRow->setVisible(s.lastBackup.has_value());
    if (s.lastBackup)
        lastBackupRow->setValue(shownTime(*s.lastBackup));
    nextRunRow->setValue(s.nextRunLabel);
    // An empty hint from operations falls back to the fixed nightly text.
    hintLabel->setText(s.hint.isEmpty() ? QStringLiteral("Runs at 11:59 PM in background (app can be closed). Keeps last 3 backups.")
                                        : s.hint);
    const QString folder = s.backupFolder.isEmpty() ? QStringLiteral("Default (app storage)") : s.backupFolder;
    folderLabel->setToolTip(folder);
    // The label may still have zero width before its first layout, so elision uses at least 80
    // pixels.
    folderLabel->setText(folderLabel->fontMetrics().elidedText(folder, Qt::ElideRight, std::max(80, folderLabel->width())));
    folderLabel->setAccessibleName(folder);
    rebuildBackupList();
}

void BackupScreen::rebuildBackupList()
{
    // Clears the previous rows and dividers. The item's widget goes first, then the layout item
    // itself.
    while (QLayoutItem* item = backupsList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFileInfoList& backups = operations->settings().backups;
    backupsCard->setVisible(!backups.isEmpty());
    backupsHeading->setText(QStringLiteral("Saved backups (%1)").arg(backups.size()));
    for (int i = 0; i < backups.size(); ++i) {
        // Taken by value so each row's menu lambdas keep their own file.
        const QFileInfo file = backups[i];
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
        // A missing or zero-byte file is still listed with its menu but gets the warning mark.
        const bool sound = file.exists() && file.size() > 0;
        auto* mark = new QLabel(entry);
        mark->setObjectName("backupEntryMark");
        MaterialIcon::show(mark, sound ? "check_circle" : "warning", MaterialIcon::Variant::Outlined, 20,
                           ThemeInk::readable(sound ? green : red, 3.0));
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
        // The greying is set only when the menu opens. A job can start while it stays open, so the
        // triggered handler checks isBusy again.
        connect(menu, &QMenu::aboutToShow, this, [this, restore] { restore->setEnabled(!operations->isBusy()); });
        connect(restore, &QAction::triggered, this, [this, file] {
            if (!operations->isBusy())
                restoreLocalBackup(file);
        });
        connect(shareAction, &QAction::triggered, this, [this, file] { shareBackup(file.filePath()); });
        connect(remove, &QAction::triggered, this, [this, file] { deleteLocalBackup(file); });
        menuButton->setMenu(menu);
        row->addWidget(menuButton);
        // Dividers go between entries, none before the first.
        if (i > 0)
            backupsList->addWidget(new Divider(Qt::Horizontal, backupsCard));
        backupsList->addWidget(entry);
    }
}


void BackupScreen::showStatus()
{
    const QString text = operations->statusText();
    const bool error = operations->statusIsError();
    statusCard->setVisible(!text.isEmpty());
    statusLabel->setText(text);
    const bool working = !error && operations->isBusy();
    // Error wins over working and working over done. For example, a busy operation with no error
    // gets the info tint and the schedule icon.
    const QColor fill = error ? AppTheme::active().accents.outgoingTint : working ? AppTheme::active().accents.infoTint : AppTheme::active().accents.settledTint;
    const QColor ink = error ? red : working ? AppTheme::active().accents.infoInk : AppTheme::active().accents.successInk;
    statusCard->setStyleSheet(QStringLiteral("#statusCard { background: %1; border-radius: 12px; } #statusText { color: %2; }")
                                  .arg(fill.name(), ink.name()));
    // A running operation has not succeeded yet: the clock until it has.
    const QString icon = error ? QStringLiteral("warning") : working ? QStringLiteral("schedule") : QStringLiteral("check_circle");
    statusIcon->setPixmap(MaterialIcon::pixmap(icon, MaterialIcon::Variant::Outlined, 22, ink, devicePixelRatioF()));
    statusIcon->setProperty("iconName", icon);
    statusLabel->setAccessibleName(text);
    // The button shows only in restore-only mode and only after a restore has gone through.
    continueButton->setVisible(restoreOnly_ && operations->restored());
    // The area stays visible while there is text, running work or the continue button, and hides
    // otherwise.
    statusArea->setVisible(!text.isEmpty() || operations->isBusy() || continueButton->isVisibleTo(statusArea));
}

void BackupScreen::showBusy()
{
    const bool busy = operations->isBusy();
    progress->setVisible(busy);
    showProgress();
    // The status card's mark follows: working while busy, the outcome after.
    showStatus();
    statusArea->setVisible(!operations->statusText().isEmpty() || busy || continueButton->isVisibleTo(statusArea));
    // A disabled tile hands the focus on down the chain, past the other tiles to the top bar's Back,
    // where one more Return would leave the page: the page keeps it while the work runs.
    if (busy) {
        // The tile holding the focus is remembered and the focus parked on the page itself before
        // the tiles are disabled below.
        for (ActionTile* tile : std::as_const(tiles)) {
            if (window()->focusWidget() == tile) {
                tileBeforeBusy = tile;
                setFocus(Qt::OtherFocusReason);
            }
        }
    }
    for (ActionTile* tile : std::as_const(tiles))
        tile->setEnabled(!busy);
    // The focus goes back to the remembered tile only if it still sits on the page. If the user
    // moved it elsewhere, it stays there.
    if (!busy && tileBeforeBusy) {
        if (window()->focusWidget() == this)
            tileBeforeBusy->setFocus(Qt::OtherFocusReason);
        tileBeforeBusy.clear();
    }
}

void BackupScreen::showProgress()
{
    progress->setProgress(operations->progress());
}

void BackupScreen::confirm(const QString& title, const QString& message, std::function<void()> onYes)
{
    // The confirm button is labelled "Continue" in the brand colour. Cancelling runs nothing.
    ConfirmDialog::ask(this, title, message, "Continue", blue, [onYes = std::move(onYes)](bool yes) {
        if (yes)
            onYes();
    });
}

void BackupScreen::onScheduleChanged(int index)
{
    // An index outside all(), such as -1, becomes off.
    operations->setSchedule(BackupScheduleText::all().value(index, BackupSchedule::off));
}

void BackupScreen::onDriveSwitch(bool on)
{
    // Showing the stored choice toggles the switch too: nothing to save then.
    if (on == operations->settings().driveAutoBackup)
        return;
    // The stored value is read back after saving. If operations kept the old value, the switch
    // flips back, and that toggle returns early above.
    operations->setDriveAutoBackup(on);
    driveSwitch->setChecked(operations->settings().driveAutoBackup);
}

void BackupScreen::pickBackupPath()
{
    // An empty answer means the picker was cancelled, and the folder stays as it was.
    const QString folder = picker->pickFolder(this, "Select Backup Folder");
    if (folder.isEmpty())
        return;
    operations->setBackupFolder(folder);
}

void BackupScreen::shareBackup(const QString& path)
{
    // Shares straight through the share service rather than the prompts. A cancel is silent; only
    // a failure shows a message.
    const ShareOutcome outcome = share->shareFile(this, path, QFileInfo(path).fileName());
    if (outcome.failed())
        MessageBar::show(this, "Share failed: " + outcome.error);
}

void BackupScreen::deleteLocalBackup(const QFileInfo& file)
{
    confirm("Delete Backup", QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(file.fileName()),
            [this, file] { operations->deleteBackup(file.filePath()); });
}

void BackupScreen::restoreLocalBackup(const QFileInfo& file)
{
    confirm("Restore Backup",
            QStringLiteral("Restore from \"%1\"? This will overwrite current data.").arg(file.fileName()),
            [this, file] { operations->restoreBackup(file.filePath()); });
}

void BackupScreen::importBackup()
{
    // The busy check comes before the confirmation, so no restore question is asked while another
    // job runs.
    if (operations->isBusy())
        return;
    confirm("Restore Backup", "This will overwrite current data. Continue?", [this] { operations->importBackup(); });
}

void BackupScreen::driveRestore()
{
    if (operations->isBusy())
        return;
    confirm("Restore from Drive", "This will overwrite current data with the latest Drive backup. Continue?",
            [this] { operations->driveRestore(); });
}

void BackupScreen::continueToApp()
{
    // Replaces the whole navigation stack with the main shell.
    navigator.pushAndRemoveAll(new MainShell(scope, navigator));
}

void BackupScreen::showAccount()
{
    const std::optional<GoogleAccount> account = operations->account();
    accountCard->showAccount(account, operations->signInExpired(), operations->signInRemembered());
    // driveRow exists only outside restore-only mode.
    if (driveRow) {
        driveRow->setVisible(account.has_value());
        driveRowEmail->setText(account ? account->email : QString());
        driveAutoNote->setVisible(account.has_value() && !operations->signInRemembered());
        // Setting the switch fires toggled, and onDriveSwitch returns because the value equals the
        // stored one.
        driveSwitch->setChecked(operations->settings().driveAutoBackup);
    }
}

