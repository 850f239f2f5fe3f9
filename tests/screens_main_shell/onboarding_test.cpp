/*
 * Tests the onboarding screen from its welcome choice through the four-page wizard to the main
 * shell. The fixture empties the logo folder and pushes a fresh screen that gets its pictures from
 * a FakeImagePicker: each test queues the paths it returns and reads back the requests it
 * received. Tests drive the wizard by object name through the find, click and type helpers. They
 * read results from the screen's state, the message bar and the profile row stored in the
 * database. Saving is asynchronous, so tests that press Get Started wait for the shell to become
 * the current route. Some tests alter tables or add triggers to force failures or to count writes.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "data/database/sql.h"
#include "data/repositories/business_profile_repository.h"
#include "screens/backup/backup_screen.h"
#include "screens/main_shell/main_shell.h"
#include "screens/onboarding/onboarding_screen.h"
#include "screens/onboarding/onboarding_widgets.h"
#include "support/fake_image_picker.h"
#include "support/pixel_checks.h"
#include "support/shell_fixture.h"
#include "support/wait_until.h"

namespace {

class OnboardingTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Empties the logo folder, so copies made by earlier tests cannot be taken for this test's
        // copies.
        QDir(OnboardingScreen::logoFolder()).removeRecursively();
        screen = new OnboardingScreen(scope(), navigator(), &picker);
        navigator().push(screen);
        showWindow();
    }

    // A missing widget fails the expectation with its name but is still returned as null to the
    // caller.
    template <typename T = QWidget>
    T* find(const char* name)
    {
        T* widget = screen->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }

    void type(const char* name, const QString& text)
    {
        QWidget* field = find(name);
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Returns an empty string when no message bar is showing on the screen.
    QString messageText() { return MessageBar::current(screen) ? MessageBar::current(screen)->text() : QString(); }

    // Name on page 0, then Next until the last page.
    void walkToLastPage(const QString& name)
    {
        click("freshSetupButton");
        type("businessNameField", name);
        for (int i = 0; i < 3; ++i)
            click("nextButton");
        ASSERT_EQ(screen->currentPage(), 3);
    }

    // Reads the stored row, blocking on the future. An empty optional means no profile has been
    // saved.
    std::optional<BusinessProfile> storedProfile()
    {
        return BusinessProfileRepository(database.helper()).getProfile().result();
    }

    QString writePicture(const QString& fileName)
    {
        // Writes a 40 x 30 PNG into the temporary folder and returns its path for the picker to
        // hand back.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = pictures.filePath(fileName);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    FakeImagePicker picker;
    QTemporaryDir pictures;
    OnboardingScreen* screen = nullptr;
};

TEST_F(OnboardingTest, OpensOnTheWelcomeChoiceAndFreshSetupShowsTheFirstPage)
{
    EXPECT_TRUE(screen->isWelcomeShown());
    EXPECT_TRUE(find("welcomeChoice")->isVisible());
    EXPECT_FALSE(find("wizard")->isVisible());
    click("freshSetupButton");
    EXPECT_FALSE(screen->isWelcomeShown());
    EXPECT_TRUE(find("wizard")->isVisible());
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_EQ(find<QLabel>("pageTitleLabel")->text(), "Business Info");
    EXPECT_FALSE(find("backButton")->isVisible());
    EXPECT_EQ(find<QPushButton>("nextButton")->text(), "Next");
}

TEST_F(OnboardingTest, ABlankBusinessNameIsRefusedOnTheFirstPage)
{
    click("freshSetupButton");
    // An empty name and a spaces-only name (sizes 0 and 3) are both refused, so the name is
    // checked after trimming.
    for (const QString& name : {QString(), QString("   ")}) {
        SCOPED_TRACE(name.size());
        find<QLineEdit>("businessNameField")->setText(name);
        click("nextButton");
        EXPECT_EQ(screen->currentPage(), 0);
        EXPECT_EQ(messageText(), "Please enter your business name");
        EXPECT_EQ(MessageBar::current(screen)->durationMs(), 4000);
        // Each bar is dismissed, so the next pass reads the message its own refusal raised.
        MessageBar::current(screen)->dismiss();
    }
}

// The refusal floats over the page, clear of the buttons and the fields, at the small window
// sizes, also when the window is resized while it shows.
TEST_F(OnboardingTest, TheRefusalCoversNeitherTheButtonsNorTheFields)
{
    click("freshSetupButton");
    // Maps a widget's rectangle into window coordinates, so it can be compared with the bar's
    // geometry.
    const auto inWindow = [&](const QWidget* widget) { return QRect(widget->mapTo(&window(), QPoint(0, 0)), widget->size()); };
    const auto expectClear = [&](const char* when) {
        const MessageBar* bar = MessageBar::current(screen);
        ASSERT_NE(bar, nullptr) << when;
        for (const char* name : {"nextButton", "wizardButtonBar", "businessNameField", "businessAddressField"})
            EXPECT_FALSE(bar->geometry().intersects(inWindow(find(name))))
                << when << ": " << name << " under the bar at " << bar->geometry().y() << "+" << bar->height();
    };
    const auto resizedTo = [&](const QSize& size) {
        window().resize(size);
        // The bar follows the buttons once the layout has moved them to the new foot.
        return waitUntil([&] { return inWindow(find("wizardButtonBar")).bottom() == size.height() - 1; });
    };
    for (const QSize& size : {QSize(1366, 768), QSize(1024, 600)}) {
        ASSERT_TRUE(resizedTo(size)) << size.width();
        // Next with no name raises the refusal that must stay clear of the listed widgets.
        click("nextButton");
        expectClear(size.width() == 1366 ? "1366 x 768" : "1024 x 600");
    }
    // Smaller, with the buttons moving up under where the bar was.
    ASSERT_TRUE(resizedTo(QSize(1366, 768)));
    click("nextButton");
    ASSERT_TRUE(resizedTo(QSize(1024, 600)));
    drainEvents();
    expectClear("resized while showing");
}

TEST_F(OnboardingTest, PagesMoveWithNextAndBackAndRetitleTheHeaderAndButtons)
{
    struct PageRow {
        const char* title;
        const char* subtitle;
        const char* mainButton;
        bool back;
    };
    const PageRow rows[] = {
        {"Business Info", "Tell us about your business", "Next", false},
        {"Contact Details", "How can customers reach you?", "Next", true},
        {"Business Logo", "Add your brand identity", "Next", true},
        {"Legal & Social", "GST, PAN & social links (optional)", "Get Started", true},
    };
    click("freshSetupButton");
    type("businessNameField", "Shop");
    const auto expectPage = [&](int page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(screen->currentPage(), page);
        EXPECT_EQ(find<QLabel>("pageTitleLabel")->text(), rows[page].title);
        EXPECT_EQ(find<QLabel>("pageSubtitleLabel")->text(), rows[page].subtitle);
        EXPECT_EQ(find<QPushButton>("nextButton")->text(), rows[page].mainButton);
        EXPECT_EQ(find("backButton")->isVisible(), rows[page].back);
        // Only the current page's progress mark is current, drawn 24 wide; the other three are 8
        // wide.
        for (int i = 0; i < 4; ++i) {
            auto* mark = find<WizardProgressMark>(qPrintable(QString("progressMark%1").arg(i)));
            EXPECT_EQ(mark->isCurrent(), i == page);
            EXPECT_EQ(mark->width(), i == page ? 24 : 8);
        }
    };
    for (int page = 0; page < 4; ++page) {
        expectPage(page);
        // Next is pressed only up to page 3, where the button reads Get Started and would save.
        if (page < 3)
            click("nextButton");
    }
    for (int page = 3; page > 0; --page) {
        click("backButton");
        expectPage(page - 1);
    }
}

TEST_F(OnboardingTest, GetStartedStoresRowOneTrimmedAndCompleteThenShowsTheShell)
{
    click("freshSetupButton");
    // Leading and trailing spaces in every field must be dropped before saving.
    type("businessNameField", "  Sharma Stores  ");
    find<QPlainTextEdit>("businessAddressField")->setPlainText("  12 MG Road\nPune  ");
    click("nextButton");
    type("phoneField", " +91 98765 43210 ");
    type("emailField", " shop@example.com ");
    click("nextButton");
    click("nextButton");
    type("gstField", " 22aaaaa0000a1z5 ");
    type("panField", "AAAAA0000A ");
    type("websiteField", " www.sharma.in");
    click("nextButton");

    // Depth 1 shows the shell replaced the onboarding screen instead of being pushed over it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MainShell*>(navigator().currentRoute()); }, 5000));
    EXPECT_EQ(navigator().depth(), 1);
    const std::optional<BusinessProfile> stored = storedProfile();
    ASSERT_TRUE(stored);
    // The single profile row is stored with id 1.
    EXPECT_EQ(stored->id, 1);
    EXPECT_EQ(stored->name, "Sharma Stores");
    EXPECT_EQ(stored->address, "12 MG Road\nPune");
    EXPECT_EQ(stored->phone, "+91 98765 43210");
    EXPECT_EQ(stored->email, "shop@example.com");
    EXPECT_EQ(stored->gstNumber, "22aaaaa0000a1z5");  // kept as typed, not upper-cased
    EXPECT_EQ(stored->panNumber, "AAAAA0000A");
    EXPECT_EQ(stored->website, "www.sharma.in");
    EXPECT_EQ(stored->logoPath, "");
    EXPECT_EQ(stored->facebook, "");
    EXPECT_EQ(stored->instagram, "");
    EXPECT_EQ(stored->pdfFooterText, "");
    EXPECT_EQ(stored->pdfFooterImagePath, "");
    EXPECT_TRUE(stored->onboardingComplete);
    EXPECT_TRUE(stored->createdAt.isValid());
    // Everyone reading the profile now sees the stored one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope().businessProfileProvider().state().isLoaded(); }, 5000));
    ASSERT_TRUE(scope().businessProfileProvider().state().value->has_value());
    EXPECT_EQ((*scope().businessProfileProvider().state().value)->name, "Sharma Stores");
}

TEST_F(OnboardingTest, OnlyTheNameIsNeededTheOtherTextsAreStoredEmpty)
{
    walkToLastPage("Corner Shop");
    click("nextButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MainShell*>(navigator().currentRoute()); }, 5000));
    const std::optional<BusinessProfile> stored = storedProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "Corner Shop");
    for (const QString& text : {stored->address, stored->phone, stored->email, stored->gstNumber, stored->panNumber,
                                stored->website, stored->logoPath})
        EXPECT_EQ(text, "");
}

TEST_F(OnboardingTest, PressingGetStartedTwiceSavesOnce)
{
    // Every write of the profile row leaves a mark.
    database.helper().runSync([](QSqlDatabase& db) {
        // Each insert or update of business_profile adds a row to profile_writes, so counting
        // those rows counts the saves.
        Sql::exec(db, "CREATE TABLE profile_writes (n INTEGER)");
        Sql::exec(db, "CREATE TRIGGER profile_inserted AFTER INSERT ON business_profile "
                      "BEGIN INSERT INTO profile_writes VALUES (1); END");
        Sql::exec(db, "CREATE TRIGGER profile_updated AFTER UPDATE ON business_profile "
                      "BEGIN INSERT INTO profile_writes VALUES (1); END");
    });
    walkToLastPage("Corner Shop");
    auto* getStarted = find<QPushButton>("nextButton");
    QTest::mouseClick(getStarted, Qt::LeftButton);
    // Right after the click the save is running: the button is disabled and shows no text.
    EXPECT_TRUE(screen->isSaving());
    EXPECT_FALSE(getStarted->isEnabled());
    EXPECT_EQ(getStarted->text(), "");
    // A second press while saving: the button is disabled, so press it the way a script would.
    ASSERT_TRUE(QMetaObject::invokeMethod(getStarted, "clicked", Q_ARG(bool, false)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MainShell*>(navigator().currentRoute()); }, 5000));
    EXPECT_EQ(navigator().depth(), 1);
    const int writes = database.helper().runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT COUNT(*) FROM profile_writes");
        q.next();
        return q.value(0).toInt();
    });
    // The second press during the save must not cause another write.
    EXPECT_EQ(writes, 1);
}

TEST_F(OnboardingTest, AFailedSaveIsShownAndTheWizardStaysUsableForARetry)
{
    walkToLastPage("Corner Shop");
    // Renaming the table makes the save fail. Renaming it back later lets the same wizard retry.
    database.helper().runSync([](QSqlDatabase& db) { Sql::exec(db, "ALTER TABLE business_profile RENAME TO gone"); });
    click("nextButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isSaving(); }, 5000));
    EXPECT_TRUE(messageText().startsWith("Save failed: ")) << messageText().toStdString();
    // The message carries an error after its prefix, not just the prefix.
    EXPECT_GT(messageText().size(), QString("Save failed: ").size());
    EXPECT_EQ(navigator().currentRoute(), screen);
    EXPECT_EQ(screen->currentPage(), 3);
    EXPECT_EQ(find<QLineEdit>("businessNameField")->text(), "Corner Shop");
    EXPECT_TRUE(find("nextButton")->isEnabled());
    EXPECT_EQ(find<QPushButton>("nextButton")->text(), "Get Started");

    database.helper().runSync([](QSqlDatabase& db) { Sql::exec(db, "ALTER TABLE gone RENAME TO business_profile"); });
    click("nextButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MainShell*>(navigator().currentRoute()); }, 5000));
    ASSERT_TRUE(storedProfile());
    EXPECT_EQ(storedProfile()->name, "Corner Shop");
}

TEST_F(OnboardingTest, AProfileWhoseSetupIsCompleteIsNeverOverwritten)
{
    // A profile already marked complete is stored first, so the wizard's save must fail and leave
    // it untouched.
    BusinessProfile stored;
    stored.name = "Sharma Stores";
    stored.address = "MG Road, Pune";
    stored.gstNumber = "27ABCDE1234F1Z5";
    stored.onboardingComplete = true;
    BusinessProfileRepository(database.helper()).saveProfile(stored).waitForFinished();

    walkToLastPage("Corner Shop");
    click("nextButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isSaving(); }, 5000));
    EXPECT_TRUE(messageText().startsWith("Save failed: ")) << messageText().toStdString();
    EXPECT_EQ(navigator().currentRoute(), screen);
    ASSERT_TRUE(storedProfile());
    EXPECT_EQ(storedProfile()->name, "Sharma Stores");
    EXPECT_EQ(storedProfile()->address, "MG Road, Pune");
    EXPECT_EQ(storedProfile()->gstNumber, "27ABCDE1234F1Z5");
}

TEST_F(OnboardingTest, APickedLogoIsCopiedUnderANewUuidNameAndStored)
{
    struct LogoRow {
        const char* fileName;
        const char* storedExtension;
    };
    // An extension is kept as given, case included. A name without one is stored with ".jpg".
    const LogoRow rows[] = {{"shop.png", ".png"}, {"photo.JPEG", ".JPEG"}, {"noextension", ".jpg"}};
    // Matches a lowercase version-4 UUID file name and captures the extension, dot included.
    const QRegularExpression uuidName(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}(\\.[A-Za-z]+)$");
    ASSERT_TRUE(uuidName.isValid());

    click("freshSetupButton");
    type("businessNameField", "Shop");
    click("nextButton");
    click("nextButton");
    ASSERT_EQ(screen->currentPage(), 2);
    QStringList copies;
    for (const LogoRow& row : rows) {
        SCOPED_TRACE(row.fileName);
        picker.answers = {writePicture(row.fileName)};
        click("chooseLogoButton");
        const QFileInfo copy(screen->logoPath());
        // Each pick is copied into the logo folder.
        EXPECT_EQ(copy.absolutePath(), QFileInfo(OnboardingScreen::logoFolder()).absoluteFilePath());
        const auto match = uuidName.match(copy.fileName());
        ASSERT_TRUE(match.hasMatch()) << copy.fileName().toStdString();
        EXPECT_EQ(match.captured(1), row.storedExtension);
        EXPECT_TRUE(copy.exists());
        // Each copy gets a new name, so no two picks share a file.
        EXPECT_FALSE(copies.contains(copy.filePath()));
        copies << copy.filePath();
    }
    for (const QString& earlier : copies)
        EXPECT_TRUE(QFileInfo::exists(earlier)) << earlier.toStdString();  // earlier copies stay
    EXPECT_TRUE(waitUntil([&] { return find<LogoCircle>("logoCircle")->showsLogo(); }));
    ASSERT_EQ(picker.requests.size(), 3);
    // The first request asks the gallery for a picture at quality 80.
    EXPECT_EQ(picker.requests[0].source, ImagePicker::Source::Gallery);
    EXPECT_EQ(picker.requests[0].quality, 80);

    // Tapping the circle picks too; a cancelled pick keeps the logo.
    picker.answers = {QString()};
    click("logoCircle");
    EXPECT_EQ(picker.requests.size(), 4);
    EXPECT_EQ(screen->logoPath(), copies.last());

    click("nextButton");
    click("nextButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MainShell*>(navigator().currentRoute()); }, 5000));
    // Get Started stores the path of the last copy, not the first.
    EXPECT_EQ(storedProfile()->logoPath, copies.last());
}

TEST_F(OnboardingTest, APictureThatCannotBeCopiedLeavesTheLogoAsItWas)
{
    click("freshSetupButton");
    picker.answers = {pictures.filePath("missing.png")};
    // click() fires without a mouse event, so the button does not have to be on screen while the
    // first page shows.
    screen->findChild<QAbstractButton*>("chooseLogoButton")->click();
    EXPECT_EQ(screen->logoPath(), "");
    EXPECT_FALSE(find<LogoCircle>("logoCircle")->showsLogo());
}

TEST_F(OnboardingTest, RestoreFromBackupPushesTheRestoreOnlyBackupScreenAndBackReturns)
{
    click("restoreBackupButton");
    auto* backup = qobject_cast<BackupScreen*>(navigator().currentRoute());
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->restoreOnly());
    EXPECT_EQ(backup->title(), "Restore Backup");
    EXPECT_EQ(navigator().depth(), 2);
    QTest::mouseClick(backup->findChild<QPushButton*>("backButton"), Qt::LeftButton);
    EXPECT_EQ(navigator().currentRoute(), screen);
    EXPECT_TRUE(screen->isWelcomeShown());
    // Backing out of the restore leaves no profile stored.
    EXPECT_FALSE(storedProfile());
}

}

TEST_F(OnboardingTest, KeyboardAndSizesOfTheWizard)
{
    AppTheme::apply(AppTheme::lightTheme());
    for (const char* name : {"freshSetupButton", "restoreBackupButton"}) {
        auto* button = find<QPushButton>(name);
        button->ensurePolished();
        // Each welcome button uses a 16 px demi-bold font and is at least as tall as its text plus
        // 16 px above and below.
        EXPECT_EQ(button->font().pixelSize(), 16) << name;
        EXPECT_EQ(button->font().weight(), QFont::DemiBold) << name;
        EXPECT_GE(button->height(), button->fontMetrics().height() + 2 * 16) << name;
    }
    click("freshSetupButton");
    QCoreApplication::processEvents();
    // The address shows three lines inside its padding.
    auto* address = find<QPlainTextEdit>("businessAddressField");
    // The address field must fit three lines plus the document margin above and below.
    EXPECT_GE(address->viewport()->height(),
              3 * address->fontMetrics().lineSpacing() + 2 * int(address->document()->documentMargin()));

    // Enter in a field acts as "Next", on the last page as "Get Started".
    type("businessNameField", "Shop");
    QTest::keyClick(find("businessNameField"), Qt::Key_Return);
    EXPECT_EQ(screen->currentPage(), 1);
    // On page 2, the logo page, Next is clicked to reach the last page.
    QTest::keyClick(find("phoneField"), Qt::Key_Return);
    EXPECT_EQ(screen->currentPage(), 2);
    click("nextButton");
    ASSERT_EQ(screen->currentPage(), 3);
    QTest::keyClick(find("gstField"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MainShell*>(navigator().currentRoute()); }, 5000));
    ASSERT_TRUE(storedProfile());
    EXPECT_EQ(storedProfile()->name, "Shop");
    AppTheme::apply(AppTheme::lightTheme());
}

namespace {

// The focus is where the next key belongs: on "Fresh Setup" at first, then on each step's
// first field after Next.
TEST_F(OnboardingTest, TheFocusStartsOnFreshSetupAndMovesToEachStepsFirstField)
{
    // As the splash opens it: in place of a route without a focused control, on the window
    // already shown.
    if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    screen = new OnboardingScreen(scope(), navigator(), &picker);
    // The new screen replaces the fixture's route without adding to the navigator's depth.
    navigator().replace(screen);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), find("freshSetupButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_FALSE(screen->isWelcomeShown());
    EXPECT_EQ(QApplication::focusWidget(), find("businessNameField"));
    QTest::keyClicks(QApplication::focusWidget(), "Shop");
    // After each Next, the focus must be on that step's first control.
    for (const char* first : {"phoneField", "logoCircle", "gstField"}) {
        SCOPED_TRACE(first);
        click("nextButton");
        EXPECT_EQ(QApplication::focusWidget(), find(first));
    }
}

// The ring around the focused "Fresh Setup" reads at 3:1 against the blue of the button inside
// it and against the page around it, in both themes.
TEST_F(OnboardingTest, FreshSetupsFocusRingStandsOutFromTheButtonAndThePage)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme);
        auto* fresh = find<QPushButton>("freshSetupButton");
        fresh->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(fresh->hasFocus());
        // The ring is sampled 1 px inside the button's left edge at mid height, the button's fill
        // at (20, 6), and the page 4 px to the left of the button.
        const QImage image = rendered(screen);
        const QPoint origin = fresh->mapTo(screen, QPoint(0, 0));
        const int middle = origin.y() + fresh->height() / 2;
        const QColor ring = image.pixelColor(origin.x() + 1, middle);
        const QColor inside = image.pixelColor(origin.x() + 20, origin.y() + 6);
        const QColor page = image.pixelColor(origin.x() - 4, middle);
        EXPECT_GE(AppTheme::contrastRatio(ring, inside), 3.0) << ring.name().toStdString() << " on " << inside.name().toStdString();
        EXPECT_GE(AppTheme::contrastRatio(ring, page), 3.0) << ring.name().toStdString() << " on " << page.name().toStdString();
    }
    // Puts the light theme back, so later tests do not inherit the dark one.
    AppTheme::apply(AppTheme::lightTheme());
}

} // namespace
