// The settings screen: loading the profile into the form, saving it back, the logo, the theme,
// default category and display settings, and the screens it leads to.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>

#include "ui/theme/animation_settings.h"
#include "ui/kit/async_view.h"
#include "core/utils/shown_text.h"
#include "services/picture_store.h"
#include "screens/backup/backup_screen.h"
#include "screens/settings/app_version_tile.h"
#include "screens/settings/display_settings_card.h"
#include "screens/settings/feedback_screen.h"
#include "screens/settings/logo_avatar.h"
#include "settings_fixture.h"
#include "support/assistive_toggle.h"
#include "support/control_checks.h"
#include "support/handed_texts.h"
#include "support/wait_until.h"

namespace {

// Builds a profile with every field filled. The logo path points at no file, and the footer text
// carries surrounding spaces, so tests can see what loading shows and what saving trims or keeps.
BusinessProfile storedShop()
{
    BusinessProfile p;
    p.name = "Sharma Stores";
    p.address = "12 MG Road";
    p.phone = "98100 00000";
    p.email = "shop@sharma.in";
    p.gstNumber = "22AAAAA0000A1Z5";
    p.panNumber = "AAAAA0000A";
    p.website = "sharma.in";
    p.logoPath = "/nowhere/logo.png";
    p.facebook = "fb.com/sharma";
    p.instagram = "@sharma";
    // The padded footer text is expected back trimmed after a save, even though the settings form
    // never edits it.
    p.pdfFooterText = "  Thank you, visit again  ";
    p.pdfFooterImagePath = "/pictures/footer.png";
    p.onboardingComplete = true;
    // created_at is fixed here so a later save can be checked to leave it unchanged.
    p.createdAt = p.updatedAt = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    return p;
}

using SettingsScreenTest = SettingsFixture;

} // namespace

TEST_F(SettingsScreenTest, ShowsASpinnerThenTheStoredProfileInTheForm)
{
    storeProfile(storedShop());
    // open(false) returns before loading finishes, so the loading state can be checked before the
    // wait below.
    open(false);
    EXPECT_EQ(find<AsyncView>("asyncView")->state(), AsyncView::State::Loading);
    EXPECT_FALSE(find("saveButton")->isVisible());
    ASSERT_TRUE(waitFor([&] { return !screen->isLoading(); }));

    EXPECT_TRUE(find("saveButton")->isVisible());
    EXPECT_TRUE(find("backButton")->isVisible());
    const std::pair<const char*, QString> fields[] = {
        {"businessNameField", "Sharma Stores"}, {"phoneField", "98100 00000"}, {"emailField", "shop@sharma.in"},
        {"websiteField", "sharma.in"},          {"gstField", "22AAAAA0000A1Z5"}, {"panField", "AAAAA0000A"},
    };
    // Each line edit is checked against the stored field of the same kind; the multi-line address
    // is checked separately.
    for (const auto& [name, text] : fields)
        EXPECT_EQ(find<QLineEdit>(name)->text(), text) << name;
    EXPECT_EQ(find<QPlainTextEdit>("addressField")->toPlainText(), "12 MG Road");
    // The unreadable path is still kept as the logo path; only the avatar falls back to an icon.
    EXPECT_EQ(screen->logoPath(), "/nowhere/logo.png");
    // The stored logo cannot be read: the business icon stands in.
    EXPECT_FALSE(find<LogoAvatar>("logoAvatar")->showsPicture());
    EXPECT_EQ(QApplication::focusWidget(), find("businessNameField"));

    // The back button pops the settings screen, leaving the counter as the current route.
    click("backButton");
    EXPECT_EQ(navigator().currentRoute(), home);
}

// With no stored profile, saving inserts row 1. Every field is trimmed at both ends: "\n Sadar
// Bazar\nDelhi  " becomes "Sadar Bazar\nDelhi", keeping the inner line break.
TEST_F(SettingsScreenTest, SavingWithoutAProfileCreatesRowOneMarkedComplete)
{
    open();
    find<QLineEdit>("businessNameField")->setText("  Gupta Traders ");
    find<QLineEdit>("phoneField")->setText(" 99999 11111 ");
    find<QPlainTextEdit>("addressField")->setPlainText("\n Sadar Bazar\nDelhi  ");
    find<QLineEdit>("gstField")->setText(" 07BBBBB1111B1Z1");
    click("saveButton");
    // Saving runs off the calling thread, so the database is read only after isSaving turns false.
    ASSERT_TRUE(waitFor([&] { return !screen->isSaving(); }));

    const QList<QVariantMap> stored = rows("SELECT * FROM business_profile");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["id"].toInt(), 1);
    EXPECT_EQ(stored[0]["name"].toString(), "Gupta Traders");
    EXPECT_EQ(stored[0]["phone"].toString(), "99999 11111");
    EXPECT_EQ(stored[0]["address"].toString(), "Sadar Bazar\nDelhi");
    EXPECT_EQ(stored[0]["gst_number"].toString(), "07BBBBB1111B1Z1");
    EXPECT_EQ(stored[0]["onboarding_complete"].toInt(), 1);
    EXPECT_FALSE(stored[0]["created_at"].toString().isEmpty());
    EXPECT_EQ(messageText(), "Settings saved");
    // The success bar closes by itself after 4000 ms.
    EXPECT_EQ(MessageBar::current(screen)->durationMs(), 4000);
}

TEST_F(SettingsScreenTest, SavingRewritesTheProfileClearsSocialLinksAndKeepsTheFooter)
{
    storeProfile(storedShop());
    // created_at is read back as stored text so the comparison after saving is exact.
    const QString createdAt = rows("SELECT created_at FROM business_profile")[0]["created_at"].toString();
    open();
    auto* title = home->findChild<QWidget*>("businessName");
    // The wait lets the counter's title show the loaded name first, so the later wait proves it
    // changed.
    ASSERT_TRUE(waitFor([&] { return title->accessibleName() == "Sharma Stores"; }));

    find<QLineEdit>("businessNameField")->setText("Sharma & Sons");
    find<QLineEdit>("websiteField")->clear();
    // The second save button writes the same way as the first.
    click("saveSettingsButton");
    ASSERT_TRUE(waitFor([&] { return !screen->isSaving(); }));

    const QList<QVariantMap> stored = rows("SELECT * FROM business_profile");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["name"].toString(), "Sharma & Sons");
    // A cleared field is stored as an empty string. Facebook and Instagram also come back empty,
    // while the footer fields, logo path and created_at keep their loaded values.
    EXPECT_EQ(stored[0]["website"].toString(), "");
    EXPECT_EQ(stored[0]["facebook"].toString(), "");
    EXPECT_EQ(stored[0]["instagram"].toString(), "");
    EXPECT_EQ(stored[0]["pdf_footer_text"].toString(), "Thank you, visit again");
    EXPECT_EQ(stored[0]["pdf_footer_image_path"].toString(), "/pictures/footer.png");
    EXPECT_EQ(stored[0]["logo_path"].toString(), "/nowhere/logo.png");
    EXPECT_EQ(stored[0]["created_at"].toString(), createdAt);
    // The counter's title follows the reloaded profile.
    EXPECT_TRUE(waitFor([&] { return title->accessibleName() == "Sharma & Sons"; }));
}

TEST_F(SettingsScreenTest, ABlankBusinessNameIsRefusedUnderTheField)
{
    open();
    // Both the empty name and the whitespace-only name are refused.
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(name);
        find<QLineEdit>("businessNameField")->setText(name);
        click("saveButton");
        // isSaving is still false right after the click: the blank name is refused before any save
        // starts.
        EXPECT_FALSE(screen->isSaving());
        auto* error = find<QLabel>("businessNameFieldError");
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), "Business name is required");
    }
    // Neither refused attempt wrote a row.
    EXPECT_TRUE(rows("SELECT * FROM business_profile").isEmpty());

    find<QLineEdit>("businessNameField")->setText("Ok Shop");
    click("saveButton");
    // A valid name hides the error label at once, and the save goes ahead.
    EXPECT_FALSE(find("businessNameFieldError")->isVisible());
    ASSERT_TRUE(waitFor([&] { return rows("SELECT * FROM business_profile").size() == 1; }));
}

TEST_F(SettingsScreenTest, AFailedSaveIsShownAndBothSaveButtonsComeBack)
{
    open();
    // rows() runs any SQL. This trigger aborts every insert into the profile table, so the save
    // fails inside the database.
    rows("CREATE TRIGGER refuse_profile BEFORE INSERT ON business_profile "
         "BEGIN SELECT RAISE(ABORT, 'profile is locked'); END");
    find<QLineEdit>("businessNameField")->setText("Locked Shop");
    click("saveButton");
    // Checked straight after the click: saving has begun, and both save buttons are disabled until
    // it ends.
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(find("saveButton")->isEnabled());
    EXPECT_FALSE(find("saveSettingsButton")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !screen->isSaving(); }));

    // The message starts with "Save failed: " and carries the database's own error text.
    EXPECT_TRUE(messageText().startsWith("Save failed: ")) << messageText().toStdString();
    EXPECT_TRUE(messageText().contains("profile is locked")) << messageText().toStdString();
    EXPECT_TRUE(find("saveButton")->isEnabled());
    EXPECT_TRUE(find("saveSettingsButton")->isEnabled());
    // The typed name survives the failure, so the same form can be saved again once the trigger is
    // dropped.
    EXPECT_EQ(find<QLineEdit>("businessNameField")->text(), "Locked Shop");

    rows("DROP TRIGGER refuse_profile");
    click("saveSettingsButton");
    ASSERT_TRUE(waitFor([&] { return rows("SELECT * FROM business_profile").size() == 1; }));
}

TEST_F(SettingsScreenTest, AFailedLoadShowsTheErrorWithoutAFormUntilARefreshLoads)
{
    storeProfile(storedShop());
    // With the table renamed away, the profile load fails.
    rows("ALTER TABLE business_profile RENAME TO business_profile_away");
    open();
    auto* body = find<AsyncView>("asyncView");
    EXPECT_EQ(body->state(), AsyncView::State::Error);
    // The error view shows its text with an "Error: " prefix and hides both the form and the save
    // button.
    EXPECT_TRUE(body->errorText().startsWith("Error: ")) << body->errorText().toStdString();
    EXPECT_FALSE(find("saveButton")->isVisible());
    EXPECT_FALSE(find("settingsForm")->isVisible());
    ASSERT_TRUE(find("refreshButton")->isVisible());

    rows("ALTER TABLE business_profile_away RENAME TO business_profile");
    // F5 on the screen starts a new load; with the table back, the view reaches Content and fills
    // the form.
    QTest::keyClick(screen, Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return body->state() == AsyncView::State::Content; }));
    EXPECT_EQ(find<QLineEdit>("businessNameField")->text(), "Sharma Stores");
    EXPECT_TRUE(find("saveButton")->isVisible());
    EXPECT_FALSE(find("refreshButton")->isVisible());
}

TEST_F(SettingsScreenTest, APickedLogoIsCopiedIntoImagesAndShownUntilSaved)
{
    // The images folder is emptied first, so the copy found below can only come from this pick.
    QDir(PictureStore::imagesFolder()).removeRecursively();
    open();
    picker.answers = {writePicture("shop logo.png")};
    click("logoAvatar");
    ASSERT_EQ(picker.requests.size(), 1);
    // The picker is asked for a gallery pick at quality 70 and at most 400 pixels wide.
    EXPECT_EQ(picker.requests[0].source, ImagePicker::Source::Gallery);
    EXPECT_EQ(picker.requests[0].quality, 70);
    EXPECT_EQ(picker.requests[0].maxWidth, 400);

    const QFileInfo copy(screen->logoPath());
    EXPECT_EQ(copy.absolutePath(), QFileInfo(PictureStore::imagesFolder()).absoluteFilePath());
    // The copy is named as 36 lowercase hex digits and dashes, the length of a UUID in text form,
    // plus ".png".
    EXPECT_TRUE(QRegularExpression("^[0-9a-f-]{36}\\.png$").match(copy.fileName()).hasMatch())
        << copy.fileName().toStdString();
    EXPECT_TRUE(copy.exists());
    EXPECT_TRUE(waitUntil([&] { return find<LogoAvatar>("logoAvatar")->showsPicture(); }));
    // Picking only changes the form; nothing reaches the database until Save.
    EXPECT_TRUE(rows("SELECT * FROM business_profile").isEmpty()) << "stored only by Save";

    // A file that is not a picture: named in the message, the logo stays.
    const QString shown = screen->logoPath();
    QFile text(pictures.filePath("notes.txt"));
    // A text file handed back as a pick, which the screen must refuse as a picture.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    picker.answers = {text.fileName()};
    // Space on the focused avatar opens the picker just as a click does.
    QTest::keyClick(find("logoAvatar"), Qt::Key_Space);
    // The refusal names the file, and the logo path stays on the earlier copy.
    EXPECT_TRUE(messageText().contains("notes.txt")) << messageText().toStdString();
    EXPECT_EQ(screen->logoPath(), shown);

    // Cancelled: nothing changes.
    click("logoAvatar");
    // The third pick is the cancelled one; the logo path must still be the copy shown.
    EXPECT_EQ(screen->logoPath(), shown);

    find<QLineEdit>("businessNameField")->setText("Logo Shop");
    click("saveButton");
    ASSERT_TRUE(waitFor([&] { return rows("SELECT * FROM business_profile").size() == 1; }));
    // Save stores the path of the copy in the images folder, not the picked file's own path.
    EXPECT_EQ(rows("SELECT logo_path FROM business_profile")[0]["logo_path"].toString(), shown);
}

TEST_F(SettingsScreenTest, ThemeChoicesFollowAndStoreTheThemeMode)
{
    setPreference("theme_mode", "light");
    open();
    // The stored "light" is shown before any click, which is what makes the final light row a real
    // change back.
    ASSERT_TRUE(waitFor([&] { return find<QRadioButton>("themeLightRadio")->isChecked(); }));

    struct Row {
        const char* radio;
        const char* stored;
        ThemeMode mode;
    };
    // Each click moves to a new mode: dark, then system, then light again.
    for (const Row& row : {Row{"themeDarkRadio", "dark", ThemeMode::Dark}, Row{"themeSystemRadio", "system", ThemeMode::System},
                           Row{"themeLightRadio", "light", ThemeMode::Light}}) {
        SCOPED_TRACE(row.radio);
        click(row.radio);
        // The provider's value changes first; the stored preference and the checked radio are
        // checked after it.
        ASSERT_TRUE(waitFor([&] { return scope().themeModeProvider().valueOr(ThemeMode::Light) == row.mode; }));
        EXPECT_EQ(preference("theme_mode").toString(), row.stored);
        EXPECT_TRUE(find<QRadioButton>(row.radio)->isChecked());
    }
}

TEST_F(SettingsScreenTest, DefaultCategoryListsCategoriesAndStoresTheChoice)
{
    // A stored id that names no category.
    setPreference("default_category_id", "cat_gone");
    open();
    auto* combo = find<QComboBox>("defaultCategoryCombo");
    // The list is filled only once the combo shows more than its "None" entry.
    ASSERT_TRUE(waitFor([&] { return combo->isVisible() && combo->count() > 1; }));
    EXPECT_FALSE(find("defaultCategoryProgress")->isVisible());
    EXPECT_EQ(combo->itemText(0), "None");
    const QList<Category> categories = scope().categoriesProvider().valueOr({});
    // One entry per category from the provider, in its order, after "None" at index 0; each
    // entry's data is the category id.
    ASSERT_EQ(combo->count(), categories.size() + 1);
    for (int i = 0; i < categories.size(); ++i)
        EXPECT_EQ(combo->itemData(i + 1).toString(), categories[i].id);
    // The stored id names no category: nothing is selected.
    EXPECT_EQ(combo->currentIndex(), -1);

    const int choice = 2;
    combo->setFocus();
    // setCurrentIndex does not emit activated, so the test emits it as a real choice would. Index
    // 2 is categories[1], because index 0 is "None".
    combo->setCurrentIndex(choice);
    emit combo->activated(choice);
    ASSERT_TRUE(waitFor([&] { return preference("default_category_id").toString() == categories[1].id; }));
    EXPECT_EQ(combo->currentIndex(), choice);

    emit combo->activated(0);
    ASSERT_TRUE(waitFor([&] { return preference("default_category_id").toString().isEmpty(); }));
    // Choosing "None" stores an empty string; the key stays in the file rather than being removed.
    EXPECT_TRUE(preference("default_category_id").isValid()) << "stored as \"\", not removed";
}

TEST_F(SettingsScreenTest, TheDefaultCategoryIsReadWithItsStoredChoice)
{
    // The first category by name is read from the database, and its id is stored before the screen
    // opens.
    const QVariantMap first = rows("SELECT id, name FROM categories ORDER BY name LIMIT 1").value(0);
    ASSERT_FALSE(first.isEmpty());
    setPreference("default_category_id", first["id"]);
    open();
    auto* combo = find<QComboBox>("defaultCategoryCombo");
    ASSERT_TRUE(waitFor([&] { return combo->isVisible() && combo->currentIndex() > 0; }));
    // The list was filled after the field was named: the name still carries the entry shown.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name),
              "Default Category: " + first["name"].toString());
    // The helper lists drop-downs in the card whose names lack label and entry; an empty list
    // means none.
    EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(find("inventoryDefaultsCard")), QStringList());
}

TEST_F(SettingsScreenTest, TheCategoryListWaitsForTheStoredChoice)
{
    // Preference reads held back, as on a slow disk, while the categories come from the database.
    setPreference("default_category_id", "cat_gone");
    // One permit opens the gate; each read passes it on to the next.
    auto gate = std::make_shared<QSemaphore>(0);
    // Releasing on exit keeps a failed assertion from leaving later reads each waiting up to 5 s.
    const auto openOnExit = qScopeGuard([gate] { gate->release(); });
    ProviderScopeOptions options;
    const QString settingsFile = settingsDir.filePath("settings.ini");
    // The semaphore starts at zero. Each read waits up to 5 s for a permit and gives it back, so a
    // single release lets every read through.
    options.settings = [settingsFile, gate] {
        gate->tryAcquire(1, 5000);
        gate->release();
        return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    };
    // The scope is replaced before open(), so the counter and settings screens are built on the
    // held-back preference reads.
    scope_ = std::make_unique<ProviderScope>(database.helper(), options);

    open();
    ASSERT_TRUE(waitFor([&] { return scope().categoriesProvider().state().isLoaded(); }));
    // processEvents lets the screen react to the loaded categories before its visibility is
    // checked.
    QCoreApplication::processEvents();
    // Categories alone are not enough: the progress shows until the stored choice has also been
    // read.
    EXPECT_FALSE(find("defaultCategoryCombo")->isVisible()) << "no selection shown before the stored one is read";
    EXPECT_TRUE(find("defaultCategoryProgress")->isVisible());

    gate->release();
    auto* combo = find<QComboBox>("defaultCategoryCombo");
    ASSERT_TRUE(waitFor([&] { return combo->isVisible(); }));
    EXPECT_FALSE(find("defaultCategoryProgress")->isVisible());
    // The stored id names no category, so nothing is selected once the list appears.
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(SettingsScreenTest, CategoriesThatFailToLoadLeaveTheCardWithoutAList)
{
    // Renaming the table makes the categories provider fail.
    rows("ALTER TABLE categories RENAME TO categories_away");
    open();
    ASSERT_TRUE(waitFor([&] { return scope().categoriesProvider().state().isFailed(); }));
    QCoreApplication::processEvents();
    // On that failure the card stays visible but shows neither the list nor the progress.
    EXPECT_TRUE(find("inventoryDefaultsCard")->isVisible());
    EXPECT_FALSE(find("defaultCategoryCombo")->isVisible());
    EXPECT_FALSE(find("defaultCategoryProgress")->isVisible());
}

TEST_F(SettingsScreenTest, LockLandscapeIsInertWhileTabletModeIsOff)
{
    setPreference("tablet_mode_enabled", false);
    setPreference("landscape_preferred", false);
    open();
    auto* card = find<DisplaySettingsCard>("displaySettings");
    // The display card shows only because the fixture's 1200×900 window counts as tablet-sized
    // offscreen.
    ASSERT_TRUE(card->isVisible()) << "the offscreen display is tablet-sized";
    auto* tablet = find<QCheckBox>("tabletModeSwitch");
    auto* landscape = find<QCheckBox>("lockLandscapeSwitch");
    // The two preferences are read apart; the switches show what was stored once both are in.
    ASSERT_TRUE(waitFor([&] {
        return scope().tabletModeProvider().state().isLoaded() && scope().landscapePreferenceProvider().state().isLoaded();
    }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(tablet->isChecked());
    EXPECT_FALSE(landscape->isChecked()) << "shows its stored value";
    // With tablet mode off, the landscape row is drawn at the card's inert opacity.
    EXPECT_DOUBLE_EQ(card->landscapeOpacity(), DisplaySettingsCard::inertOpacity);

    // clickOn aims at the check mark, since check boxes ignore clicks elsewhere.
    clickOn(landscape);
    QCoreApplication::processEvents();
    // The click changes neither the switch nor the stored preference while tablet mode is off.
    EXPECT_FALSE(landscape->isChecked());
    EXPECT_FALSE(preference("landscape_preferred").toBool());

    clickOn(tablet);
    ASSERT_TRUE(waitFor([&] { return preference("tablet_mode_enabled").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return landscape->isEnabled(); }));
    // Once tablet mode is on, the row is enabled and fully opaque, and the landscape click is then
    // stored.
    EXPECT_DOUBLE_EQ(card->landscapeOpacity(), 1.0);
    clickOn(landscape);
    ASSERT_TRUE(waitFor([&] { return scope().landscapePreferenceProvider().valueOr(false); }));
    EXPECT_TRUE(preference("landscape_preferred").toBool());

    // With animations on, switching tablet mode off fades the row out instead of jumping.
    AnimationSettings::setDurationScale(1.0);
    QList<double> drawn;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(find("lockLandscapeRow")->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // Every opacity the effect passes through is recorded, so the test can show frames between
    // inert and 1.0.
    QObject::connect(effect, &QGraphicsOpacityEffect::opacityChanged, [&](qreal opacity) { drawn.append(opacity); });
    clickOn(tablet);
    // The fade gets up to 2000 ms to reach the inert opacity.
    EXPECT_TRUE(waitFor([&] { return qFuzzyCompare(card->landscapeOpacity(), DisplaySettingsCard::inertOpacity); }, 2000));
    AnimationSettings::setDurationScale(0.0);
    EXPECT_FALSE(landscape->isEnabled());
    // A value strictly between 0.45 and 0.95 proves the row faded instead of jumping.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](double o) { return o > 0.45 && o < 0.95; }))
        << "passes through the values between";
}

TEST_F(SettingsScreenTest, AScreenReadersToggleOfADisplaySwitchChangesWhatIsStored)
{
    // Both switches start on, so the first steps turn them off.
    setPreference("tablet_mode_enabled", true);
    setPreference("landscape_preferred", true);
    open();
    const struct {
        const char* control;
        const char* key;
        bool stored;
    } steps[] = {
        {"lockLandscapeSwitch", "landscape_preferred", false},
        {"tabletModeSwitch", "tablet_mode_enabled", false},
        {"tabletModeSwitch", "tablet_mode_enabled", true},
        {"lockLandscapeSwitch", "landscape_preferred", true},
    };
    ASSERT_TRUE(waitFor([&] { return find<QCheckBox>("tabletModeSwitch")->isChecked(); }));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.control);
        auto* control = find<QCheckBox>(step.control);
        // Each step waits until its switch is enabled and shows the opposite of the target, so the
        // toggle really flips it.
        ASSERT_TRUE(waitFor([&] { return control->isEnabled() && control->isChecked() != step.stored; }));
        ASSERT_TRUE(toggleAsAScreenReader(control));
        EXPECT_TRUE(waitFor([&] { return preference(step.key).toBool() == step.stored; }));
        // The switch shows what is stored once the write has landed.
        EXPECT_TRUE(waitFor([&] { return control->isChecked() == step.stored; }));
    }

    // Off and at once on again: the second toggle is saved too, not lost behind the first's write.
    auto* tablet = find<QCheckBox>("tabletModeSwitch");
    ASSERT_TRUE(waitFor([&] { return scope().tabletModeProvider().valueOr(false) && tablet->isChecked(); }));
    int published = 0;
    // Connected with the switch as context, so the lambda is dropped along with the switch.
    QObject::connect(&scope().tabletModeProvider(), &ProviderBase::changed, tablet, [&] { ++published; });
    ASSERT_TRUE(toggleAsAScreenReader(tablet));
    ASSERT_TRUE(toggleAsAScreenReader(tablet));
    // Each of the two quick toggles makes the provider report a change.
    EXPECT_TRUE(waitFor([&] { return published >= 2; })) << "both toggles were written";
    // The provider tells of each toggle as it is set; the second write lands after that.
    EXPECT_TRUE(waitFor([&] { return preference("tablet_mode_enabled").toBool(); })) << "the second toggle is stored";
    EXPECT_TRUE(waitFor([&] { return tablet->isChecked(); })) << "the switch shows what is stored";
}

// The backup row opens the full backup screen, not the restore-only one. Return on the feedback
// row opens the feedback form, and Escape returns to the settings screen.
TEST_F(SettingsScreenTest, DataRowsOpenBackupAndFeedbackOverTheSettings)
{
    open();
    click("backupRow");
    auto* backup = qobject_cast<BackupScreen*>(navigator().currentRoute());
    ASSERT_NE(backup, nullptr);
    EXPECT_FALSE(backup->restoreOnly());
    navigator().pop();

    QTest::keyClick(find("feedbackRow"), Qt::Key_Return);
    ASSERT_NE(qobject_cast<FeedbackScreen*>(navigator().currentRoute()), nullptr);
    QTest::keyClick(navigator().currentRoute(), Qt::Key_Escape);
    EXPECT_EQ(navigator().currentRoute(), screen);
}

TEST_F(SettingsScreenTest, VersionTileShowsTheApplicationVersionOrAnEllipsis)
{
    const QString before = QCoreApplication::applicationVersion();
    // A set version is shown as it is, and an empty one as an ellipsis.
    for (const QString& version : {QString("1.2.0+7"), QString()}) {
        QCoreApplication::setApplicationVersion(version);
        AppVersionTile tile;
        EXPECT_EQ(tile.versionText(), version.isEmpty() ? QString("…") : version);
    }
    // The application's version is put back so later tests see the one they started with.
    QCoreApplication::setApplicationVersion(before);
}

TEST_F(SettingsScreenTest, AnAddressOfMegabytesIsShownCutAtOnceAndAnUnchangedFieldSavesItBack)
{
    BusinessProfile shop = storedShop();
    // An address of five million 'a' characters after a short prefix.
    shop.address = QStringLiteral("12 MG Road ") + QString(5'000'000, QLatin1Char('a'));
    storeProfile(shop);
    open();
    auto* address = find<QPlainTextEdit>("addressField");
    // grab() paints the screen once, so the check below sees the field as first shown.
    screen->grab();
    // The field holds shownBlock's cut of the address rather than the full text.
    EXPECT_EQ(address->toPlainText(), shownBlock(shop.address));
    // The helper checks that every text the screen handed to its widgets was cut.
    expectEveryHandedTextCut(screen);

    find<QLineEdit>("phoneField")->setText("98100 11111");
    click("saveButton");
    ASSERT_TRUE(waitFor([&] { return !screen->isSaving(); }));
    const QList<QVariantMap> stored = rows("SELECT phone, address FROM business_profile");
    EXPECT_EQ(stored[0]["phone"].toString(), "98100 11111");
    // The address field was left alone, so saving writes back the full stored address, not the cut
    // text shown.
    EXPECT_EQ(stored[0]["address"].toString(), shop.address);

    // An edited address is stored as typed.
    address->setPlainText("14 MG Road");
    click("saveButton");
    ASSERT_TRUE(waitFor([&] { return !screen->isSaving(); }));
    // Once edited, the address is stored exactly as typed.
    EXPECT_EQ(rows("SELECT address FROM business_profile")[0]["address"].toString(), "14 MG Road");
}

TEST_F(SettingsScreenTest, AThemeChosenWithTheArrowsComesIntoView)
{
    // A smaller window makes the form scroll, so the lower theme choices can fall below the view.
    window().resize(1024, 600);
    setPreference("theme_mode", "light");
    open();
    auto* scroll = find<QScrollArea>("settingsForm");
    auto* system = find<QRadioButton>("themeSystemRadio");
    auto* light = find<QRadioButton>("themeLightRadio");
    // The loaded form must be laid out before scroll positions mean anything.
    drainEvents(); // the loaded form laid out
    system->setFocus(Qt::TabFocusReason);
    // The focused choice just in view at the bottom edge, the next one below it.
    scroll->verticalScrollBar()->setValue(0);
    // Zero margins put the system choice right at the bottom edge, with the light choice just out
    // of view.
    scroll->ensureWidgetVisible(system, 0, 0);
    const auto shown = [&](QWidget* w) {
        // A widget counts as shown only when its whole rectangle, mapped into the viewport, lies
        // inside the viewport.
        return scroll->viewport()->rect().contains(QRect(w->mapTo(scroll->viewport(), QPoint()), w->size()));
    };
    ASSERT_TRUE(shown(system));
    ASSERT_FALSE(shown(light));

    // The down arrow moves focus to the light choice and checks it, and the form must scroll that
    // choice fully into view.
    QTest::keyClick(system, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), light);
    EXPECT_TRUE(light->isChecked());
    EXPECT_TRUE(shown(light));
}
