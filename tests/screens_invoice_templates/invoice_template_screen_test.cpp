// The Templates page and its editor: the empty page, new and edited templates as stored, the
// name check, leaving without saving, failed writes, deleting, and the preview's drawing rules.
#include "screens/invoice_templates/invoice_template_screen.h"

#include "ui/kit/confirm_dialog.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/page_bar.h"
#include "data/repositories/invoice_template_repository.h"
#include "providers/invoice_template_providers.h"
#include "providers/provider_scope.h"
#include "screens/invoice_templates/color_swatch_picker.h"
#include "screens/invoice_templates/invoice_preview.h"
#include "screens/invoice_templates/template_card.h"
#include "screens/invoice_templates/template_editor_screen.h"
#include "support/control_checks.h"
#include "support/drawn_texts.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"
#include "support/scope_internals.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Fixture: a shown, active window holding a Navigator, over a temporary database, a settings file
// in a temporary folder and a manual clock that the provider scope reads.
class TemplateScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1100, 800);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator(&window);
        layout->addWidget(navigator);
        window.show();
        // Clicks and focus in the tests need an active window; SetUp fails the test if it never
        // becomes one.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Pushes a fresh templates page and waits up to 5 s for the templates provider to hold a
    // value, so the list or the empty text is built before any check.
    InvoiceTemplateScreen* openPage()
    {
        page = new InvoiceTemplateScreen(scope, *navigator);
        navigator->push(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return providers().invoiceTemplatesProvider().state().value.has_value(); }, 5000));
        return page;
    }

    InvoiceTemplateProviders& providers() { return scope.extension<InvoiceTemplateProviders>(); }
    // Goes straight to storage, past the page and its providers, so tests can seed rows and read
    // back exactly what was saved.
    InvoiceTemplateRepository& repository() { return internals(scope).extension<InvoiceTemplateRepository>(); }
    // Blocks on the repository's future; tests read the returned order as the list order.
    QList<InvoiceTemplate> stored() { return repository().getAll().result(); }

    // The clock is set before create so the template's creation time is the given moment; the
    // write is waited for before returning.
    InvoiceTemplate storeTemplate(const QString& name, const QDateTime& created)
    {
        clock.set(created);
        InvoiceTemplate t = InvoiceTemplate::create(clock.clock());
        t.name = name;
        repository().save(t).waitForFinished();
        return t;
    }

    TemplateEditorScreen* editor() const { return qobject_cast<TemplateEditorScreen*>(navigator->currentRoute()); }

    // Records a failure naming the widget when it is missing, but still returns null to the
    // caller.
    template <typename T>
    static T* child(QWidget* root, const QString& name)
    {
        T* found = root->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Presses Save and waits until the editor closed or gave up.
    bool pressSave(TemplateEditorScreen* screen)
    {
        // The guard turns null if the editor is deleted after closing, so the wait ends on that,
        // on the navigator moving on, or on saving stopping; false only when none of these happens
        // within 5 s.
        QPointer<TemplateEditorScreen> alive(screen);
        QTest::mouseClick(child<QPushButton>(screen, "saveTemplateButton"), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !alive || navigator->currentRoute() != alive || !alive->isSaving(); }, 5000);
    }

    // Waits for the list to show n cards.
    QList<TemplateCard*> cards(int n)
    {
        // Only cards that are not hidden count, and the wait ends when exactly n are shown, not at
        // least n.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto found = page->findChildren<TemplateCard*>("templateCard");
            return std::count_if(found.begin(), found.end(), [](TemplateCard* c) { return !c->isHidden(); }) == n;
        }, 5000));
        QList<TemplateCard*> shown;
        for (TemplateCard* card : page->findChildren<TemplateCard*>("templateCard"))
            if (!card->isHidden())
                shown.append(card);
        return shown;
    }

    // Empty when the widget has no message bar, so a check against a message fails instead of
    // dereferencing null.
    QString barText(QWidget* in) const
    {
        MessageBar* bar = MessageBar::current(in);
        return bar ? bar->text() : QString();
    }

    // Members are built in declaration order, so the database, prefs folder and clock exist before
    // the scope that uses them; the window is destroyed before the scope, taking its screens down
    // before their providers.
    TempDatabase database;
    QTemporaryDir prefs;
    ManualClock clock;
    // Each call makes a new QSettings on the same ini file in the temporary folder.
    ProviderScope scope { database.helper(), ProviderScopeOptions {
        [this] { return std::make_unique<QSettings>(prefs.filePath("p.ini"), QSettings::IniFormat); }, clock.clock() } };
    QWidget window;
    Navigator* navigator = nullptr;
    InvoiceTemplateScreen* page = nullptr;
};

TEST_F(TemplateScreenTest, EmptyPageCreatesANewTemplateThatJoinsTheEndOfTheList)
{
    // Storing and then deleting one template leaves the table empty, so the page opens on its
    // empty state.
    storeTemplate("Old", QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    repository().deleteTemplate(stored().first().id).waitForFinished();
    openPage();
    EXPECT_EQ(child<QLabel>(page, "templatesEmptyText")->text(), "No templates yet");
    EXPECT_TRUE(child<QPushButton>(page, "createTemplateButton")->isVisible());

    // Both entries open the same editor.
    const QDateTime opened(QDate(2025, 3, 7), QTime(11, 0));
    // The moment the editor opens becomes the new template's creation time, as checked after
    // saving.
    clock.set(opened);
    QTest::mouseClick(child<QToolButton>(page, "newTemplateButton"), Qt::LeftButton);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->bar()->title(), "New Template");
    // Closing the first editor without saving stores nothing, as the empty check further down
    // confirms.
    navigator->pop();
    QTest::mouseClick(child<QPushButton>(page, "createTemplateButton"), Qt::LeftButton);
    TemplateEditorScreen* screen = editor();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bar()->title(), "New Template");
    auto* name = child<QLineEdit>(screen, "templateNameField");
    EXPECT_EQ(name->text(), "Default Template");

    // Blank names are refused and nothing is stored.
    name->setText("   ");
    QTest::mouseClick(child<QPushButton>(screen, "saveTemplateButton"), Qt::LeftButton);
    EXPECT_EQ(barText(screen), "Name is required");
    EXPECT_EQ(navigator->currentRoute(), screen);
    // A refused name never starts a save.
    EXPECT_FALSE(screen->isSaving());
    EXPECT_TRUE(stored().isEmpty());

    // Surrounding spaces and the trailing newline are trimmed from the name and terms when stored.
    name->setText("  Shop Bill  ");
    QTest::mouseClick(child<QPushButton>(screen, "fontSizeChipLarge"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(screen, "styleChipMinimal"), Qt::LeftButton);
    child<QPlainTextEdit>(screen, "termsField")->setPlainText("  No returns after 7 days \n");
    // Ninety seconds later: the update time is the save moment while the creation time stays at
    // the opening moment.
    clock.set(opened.addSecs(90));
    ASSERT_TRUE(pressSave(screen));
    EXPECT_NE(navigator->currentRoute(), screen);

    const QList<InvoiceTemplate> all = stored();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].name, "Shop Bill");
    EXPECT_EQ(all[0].termsText, "No returns after 7 days");
    EXPECT_EQ(all[0].fontSize, "large");
    EXPECT_EQ(all[0].templateType, "minimal");
    EXPECT_EQ(all[0].createdAt, opened);
    EXPECT_EQ(all[0].updatedAt, opened.addSecs(90));
    // The card's subtitle joins the capitalised style and font size.
    const QList<TemplateCard*> shown = cards(1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->findChild<QLabel*>("templateSubtitle")->text(), "Minimal · Large font");
    EXPECT_EQ(TemplateCard::styleIcon("minimal"), "notes");
    // The newest template is the one the documents use.
    EXPECT_EQ(repository().getDefault().result()->name, "Shop Bill");
}

TEST_F(TemplateScreenTest, EditingKeepsThePlaceAndCreationTimeAndBackStoresNothing)
{
    // Stored in creation order; the page lists the older one first.
    const InvoiceTemplate first = storeTemplate("First", QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    const InvoiceTemplate second = storeTemplate("Second", QDateTime(QDate(2025, 2, 1), QTime(9, 0)));
    openPage();
    QList<TemplateCard*> shown = cards(2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->invoiceTemplate().name, "First");

    // Back after flipping switches leaves the stored template as it was.
    QTest::mouseClick(shown[0]->editButton(), Qt::LeftButton);
    TemplateEditorScreen* screen = editor();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->bar()->title(), "Edit Template");
    // Every control on the editor and on the page must carry an accessible name; the joined list
    // of those without one must be empty.
    EXPECT_EQ(controlsWithoutAccessibleName(screen).join("; ").toStdString(), "");
    EXPECT_EQ(controlsWithoutAccessibleName(page).join("; ").toStdString(), "");
    QTest::mouseClick(child<QCheckBox>(screen, "showLogoSwitch"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(screen, "colHsnSwitch"), Qt::LeftButton);
    // Switch clicks change the edited copy at once; only Save writes it.
    EXPECT_FALSE(screen->editedTemplate().showLogo);
    QTest::mouseClick(child<QToolButton>(screen, "backButton"), Qt::LeftButton);
    EXPECT_EQ(navigator->currentRoute(), page);
    // Whole-value equality: no field of the stored template changed.
    EXPECT_EQ(stored()[0], first);

    QTest::mouseClick(cards(2)[0]->editButton(), Qt::LeftButton);
    screen = editor();
    child<QLineEdit>(screen, "templateNameField")->setText("First, renamed");
    QTest::mouseClick(child<QCheckBox>(screen, "colWarrantySwitch"), Qt::LeftButton);
    // The third swatch; its colour text is what primaryColor stores.
    QTest::mouseClick(child<ColorSwatchPicker>(screen, "colorPicker")->swatchButtons()[2], Qt::LeftButton);
    const QDateTime edited(QDate(2025, 3, 7), QTime(12, 0));
    clock.set(edited);
    ASSERT_TRUE(pressSave(screen));

    const QList<InvoiceTemplate> all = stored();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].id, first.id);
    EXPECT_EQ(all[0].name, "First, renamed");
    EXPECT_TRUE(all[0].colWarranty);
    EXPECT_EQ(all[0].primaryColor, "#43a047");
    // The edit keeps the id and creation time; the default stays the second template even though
    // the first now has the later update time, so the default does not follow updates.
    EXPECT_EQ(all[0].createdAt, first.createdAt);
    EXPECT_EQ(all[0].updatedAt, edited);
    EXPECT_EQ(all[1], second);
    EXPECT_EQ(repository().getDefault().result()->id, second.id);
    // The list refreshes asynchronously, so the renamed card is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cards(2)[0]->invoiceTemplate().name == "First, renamed"; }, 5000));
}

TEST_F(TemplateScreenTest, FailedSaveAndDeleteAreReported)
{
    const InvoiceTemplate kept = storeTemplate("Kept", QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    openPage();
    // Triggers make the database refuse every insert into and delete from the templates table with
    // the given messages.
    storedRows(database.helper(), "CREATE TRIGGER no_templates BEFORE INSERT ON invoice_templates "
                                  "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    storedRows(database.helper(), "CREATE TRIGGER keep_templates BEFORE DELETE ON invoice_templates "
                                  "BEGIN SELECT RAISE(ABORT, 'templates are locked'); END");
    page->createNew();
    TemplateEditorScreen* screen = editor();
    // pressSave returns true once saving stops, even though the editor stays open.
    ASSERT_TRUE(pressSave(screen));
    EXPECT_EQ(navigator->currentRoute(), screen);
    // The database's message follows the fixed prefix.
    EXPECT_TRUE(barText(screen).startsWith("Save failed: ")) << barText(screen).toStdString();
    EXPECT_TRUE(barText(screen).contains("disk is full"));
    // Save stays available so the user can try again.
    EXPECT_TRUE(child<QPushButton>(screen, "saveTemplateButton")->isVisible());
    EXPECT_EQ(stored().size(), 1);
    navigator->pop();

    // Cancel keeps the template; a refused delete says so.
    page->confirmDelete(kept);
    // The page owns the dialog as a named child.
    auto* dialog = page->findChild<ConfirmDialog*>("confirmDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), "Delete \"Kept\"?");
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    page->confirmDelete(kept);
    // A dialog from the earlier call may still be a child, so the newest is the one clicked.
    const auto dialogs = page->findChildren<ConfirmDialog*>("confirmDialog");
    QTest::mouseClick(dialogs.last()->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return barText(page).startsWith("Delete failed: "); }, 5000));
    EXPECT_EQ(stored().size(), 1);

    // With the delete trigger dropped, the same delete goes through and the page returns to its
    // empty state; the insert trigger is left in place.
    storedRows(database.helper(), "DROP TRIGGER keep_templates");
    page->confirmDelete(kept);
    QTest::mouseClick(page->findChildren<ConfirmDialog*>("confirmDialog").last()->confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored().isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QPushButton>(page, "createTemplateButton")->isVisible(); }, 5000));
}

TEST_F(TemplateScreenTest, TermsSwitchHidesTheFieldButKeepsItsText)
{
    // Terms are added by an update after storing, so the page loads them with the template.
    InvoiceTemplate t = storeTemplate("Terms", QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    t.termsText = "Paid goods only";
    repository().update(t).waitForFinished();
    openPage();
    // openEditor returns the editor it pushed, so no card needs clicking.
    TemplateEditorScreen* screen = page->openEditor(stored()[0]);
    EXPECT_EQ(InvoicePreview::termsLine(screen->preview()->invoiceTemplate()), "Terms: Paid goods only");
    // Typing does not reach the preview.
    child<QPlainTextEdit>(screen, "termsField")->setPlainText("Changed");
    EXPECT_EQ(InvoicePreview::termsLine(screen->preview()->invoiceTemplate()), "Terms: Paid goods only");
    // Turning terms off hides the field and empties the preview's terms line, yet the field's text
    // is still saved below.
    QTest::mouseClick(child<QCheckBox>(screen, "showTermsSwitch"), Qt::LeftButton);
    EXPECT_FALSE(child<QWidget>(screen, "termsSection")->isVisible());
    EXPECT_EQ(InvoicePreview::termsLine(screen->preview()->invoiceTemplate()), "");
    ASSERT_TRUE(pressSave(screen));
    EXPECT_FALSE(stored()[0].showTerms);
    EXPECT_EQ(stored()[0].termsText, "Changed");

    // A new template has no terms text, so its preview never shows a terms line.
    EXPECT_EQ(InvoicePreview::termsLine(InvoiceTemplate::create()), "");
}

TEST_F(TemplateScreenTest, AScreenReadersToggleChangesWhatIsSaved)
{
    storeTemplate("Shop", QDateTime(QDate(2025, 1, 1), QTime(9, 0)));
    openPage();
    TemplateEditorScreen* screen = page->openEditor(stored()[0]);
    // The AT-SPI "Toggle" action calls toggle(), which clicks nothing.
    const auto toggle = [](QAbstractButton* button) {
        // Fails early if the button exposes no toggle action, since doAction would then do nothing
        // the checks could see.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->actionInterface(), nullptr);
        ASSERT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    auto* gst = child<QCheckBox>(screen, "showGstSwitch");
    // The starting state is read rather than assumed, so the check holds whichever way the switch
    // starts.
    const bool wasShown = gst->isChecked();
    toggle(gst);
    EXPECT_NE(gst->isChecked(), wasShown);
    EXPECT_EQ(screen->editedTemplate().showGst, gst->isChecked());
    // A chip takes the same toggle action and chooses its size.
    toggle(child<QPushButton>(screen, "fontSizeChipLarge"));
    EXPECT_EQ(screen->editedTemplate().fontSize, "large");
    ASSERT_TRUE(pressSave(screen));
    EXPECT_EQ(stored()[0].showGst, !wasShown);
    EXPECT_EQ(stored()[0].fontSize, "large");
}

TEST(InvoicePreview, ColumnsSizesAndColours)
{
    // A new template has the item number column; with it off, three columns remain.
    InvoiceTemplate t = InvoiceTemplate::create();
    t.colItemNo = false;
    const auto titles = [](const InvoiceTemplate& tpl) {
        QStringList result;
        for (const InvoicePreview::Column& column : InvoicePreview::columns(tpl))
            result.append(column.title);
        return result;
    };
    EXPECT_EQ(titles(t), QStringList({"Item", "Qty", "Amount"}));
    // Description is switched on but adds no column title.
    t.colItemNo = t.colHsn = t.colUnit = t.colDiscount = t.colWarranty = t.colSerialNo = t.colDescription = true;
    EXPECT_EQ(titles(t), QStringList({"#", "Item", "HSN", "Unit", "Qty", "Disc", "Amount", "Warranty", "S/N"}));
    // The Disc column is compared as a whole value, not just by title.
    EXPECT_EQ(InvoicePreview::columns(t)[5], (InvoicePreview::Column {"Disc", 1.0, "5%", "0%"}));

    const struct {
        const char* fontSize;
        int base;
    } sizes[] = {{"small", 10}, {"medium", 12}, {"large", 14}, {"huge", 12}, {"", 12}};
    for (const auto& c : sizes)
        EXPECT_EQ(InvoicePreview::baseSize(c.fontSize), c.base) << c.fontSize;

    // Only a # followed by six hex digits parses, in either case; no #, a bad digit or the
    // three-digit form give the fallback colour, and the result is opaque in each case.
    const struct {
        const char* text;
        QColor color;
    } colours[] = {
        {"#1a7fc1", QColor(0x1a, 0x7f, 0xc1)}, {"#E53935", QColor(0xe5, 0x39, 0x35)}, {"", QColor(0x15, 0x65, 0xC0)},
        {"1a7fc1", QColor(0x15, 0x65, 0xC0)},  {"#12345g", QColor(0x15, 0x65, 0xC0)}, {"#fff", QColor(0x15, 0x65, 0xC0)},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(InvoicePreview::parseColor(c.text), c.color) << c.text;
        EXPECT_EQ(InvoicePreview::parseColor(c.text).alpha(), 255) << c.text;
    }

    // The picker marks the exact text only.
    ColorSwatchPicker picker;
    // Matching is by exact text: the upper case form marks no swatch, although parseColor reads
    // both forms as the same colour.
    picker.setSelected("#e53935");
    EXPECT_TRUE(picker.swatchButtons()[1]->isChosen());
    picker.setSelected("#E53935");
    for (ColorSwatch* swatch : picker.swatchButtons())
        EXPECT_FALSE(swatch->isChosen());
    // Only the first letter is raised; an empty text stays empty.
    EXPECT_EQ(capitalizeTemplateText("medium"), "Medium");
    EXPECT_EQ(capitalizeTemplateText(""), "");
}

} // namespace

// With every column on, the narrowest preview cut the sample amounts to "₹…".
TEST(InvoicePreview, AmountsAreDrawnWholeInTheNarrowestPreview)
{
    InvoiceTemplate t = InvoiceTemplate::create();
    // Every column that adds a title is on, giving the widest table.
    t.colItemNo = t.colHsn = t.colUnit = t.colDiscount = t.colWarranty = t.colSerialNo = true;
    for (const char* fontSize : {"small", "medium", "large"}) {
        SCOPED_TRACE(fontSize);
        t.fontSize = QString::fromLatin1(fontSize);
        InvoicePreview preview;
        preview.setTemplate(t);
        // The smallest size the preview asks for is where its cells are narrowest.
        preview.resize(preview.minimumSizeHint());
        // The recorder keeps each drawn text run with its position instead of pixels.
        TextRecorder device(preview.size());
        preview.render(&device);
        ASSERT_FALSE(device.texts().isEmpty());
        const QList<DrawnText>& texts = device.texts();
        for (const QString& amount : {QStringLiteral("₹500"), QStringLiteral("₹250")}) {
            const auto drawn = std::find_if(texts.begin(), texts.end(), [&](const DrawnText& r) { return r.text == amount; });
            ASSERT_NE(drawn, texts.end()) << amount.toStdString();
            // The next cell's text on that line starts 4 pixels into it; the amount's ends 4 before.
            qreal nextCell = preview.width();
            for (const DrawnText& r : texts) {
                // Runs whose baselines lie within 3 pixels count as one line; of those further
                // right, the leftmost sets the next cell's left edge.
                if (qAbs(r.origin.y() - drawn->origin.y()) < 3 && r.origin.x() > drawn->origin.x())
                    nextCell = std::min(nextCell, r.origin.x() - 4);
            }
            ASSERT_LT(nextCell, preview.width()) << "the warranty and serial columns follow";
            // Half a pixel of slack for fractional text widths: with the next run starting at 200,
            // the cell begins at 196 and the amount must end by 192.5.
            EXPECT_LE(drawn->right(), nextCell - 4 + 0.5) << amount.toStdString();
        }
    }
}
