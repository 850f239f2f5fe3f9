// The supplier editor's own parts: the name typed at once, the description and the logo's copy.
// The list and what the editor shares with the customer's are in party_screens_test.cpp.
#include "ui/kit/party_list_model.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "screens/suppliers/supplier_logo_box.h"
#include "screens/suppliers/suppliers_screen.h"
#include "support/control_checks.h"
#include "support/party_fixture.h"
#include "support/scope_internals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

// The folder, under the writable documents location, where picked logos are expected to be copied.
QString imagesDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/images";
}

// Only files, sorted by name; the tests count them to see how many copies a pick leaves.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class SuppliersScreenTest : public PartyFixture {
protected:
    // The list gets the fixture's fake picker, so no real file dialog opens, and the test waits
    // until the vendors provider holds a value.
    SuppliersScreen* openList()
    {
        list = new SuppliersScreen(*scope, navigator);
        list->setImagePicker(&picker);
        push(list.data());
        EXPECT_TRUE(waitUntil([&] { return scope->vendorsProvider().state().value.has_value(); }));
        return list;
    }

    // popped is reset before the editor is pushed, so saveAndWait waits for this editor's own
    // return rather than an earlier one.
    AddEditSupplierScreen* openEditor(std::optional<Vendor> vendor = std::nullopt)
    {
        popped = false;
        editor = new AddEditSupplierScreen(*scope, navigator, std::move(vendor));
        editor->setImagePicker(&picker);
        return push(editor.data());
    }

    // A missing child fails the test with its name but still returns null; the caller then fails
    // at its first use.
    template <typename W>
    W* field(const QString& name)
    {
        W* w = editor->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    bool saveAndWait()
    {
        QTest::mouseClick(field<QPushButton>("savePartyButton"), Qt::LeftButton);
        return waitUntil([&] { return popped; });
    }

    // Reads every vendor straight from the repository and blocks on the result, so the checks see
    // what was saved, not what a screen shows.
    QList<Vendor> stored() { return internals(*scope).vendorRepository().getAllVendors().result(); }

    QPointer<SuppliersScreen> list;
    QPointer<AddEditSupplierScreen> editor;
};

TEST_F(SuppliersScreenTest, TheEditorOpensWithTypingInTheName)
{
    openList();
    // Keyboard focus only goes to a widget in the active window, so the navigator is made active
    // before the name box's focus is waited for.
    QApplication::setActiveWindow(&navigator);
    QTest::mouseClick(list->findChild<QPushButton*>("addSupplierFab"), Qt::LeftButton);
    editor = qobject_cast<AddEditSupplierScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitUntil([&] { return field<QLineEdit>("nameField")->hasFocus(); }))
        << "focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                           : std::string("nothing"));
    // Keys go to whichever widget holds focus, so the text arriving in the name box proves typing
    // lands there without a click.
    QTest::keyClicks(QApplication::focusWidget(), "Metro");
    EXPECT_EQ(field<QLineEdit>("nameField")->text(), "Metro");
}

// What the supplier's editor has beyond what both kinds share (party_screens_test.cpp): the
// description, saved trimmed, and the logo, none until one is picked and kept by an edit.
TEST_F(SuppliersScreenTest, TheDescriptionIsSavedTrimmedAndNoLogoUntilOneIsPicked)
{
    openEditor();
    field<QLineEdit>("nameField")->setText("Metro Supplies");
    // Leading spaces and a trailing space and newline, all of which must be gone from the stored
    // description.
    field<QPlainTextEdit>("descriptionField")->setPlainText("  Bolts and nuts \n");
    ASSERT_TRUE(saveAndWait());
    const QList<Vendor> vendors = stored();
    ASSERT_EQ(vendors.size(), 1);
    EXPECT_EQ(vendors[0].description, "Bolts and nuts");
    // Nothing was picked, so the stored logo path is empty.
    EXPECT_EQ(vendors[0].logoPath, "");
}

TEST_F(SuppliersScreenTest, EditingKeepsTheLogoAndClearsTheDescription)
{
    Vendor v;
    v.name = "Metro";
    v.logoPath = "/pictures/metro.png";
    v.description = "old";
    const Vendor original = addVendor(v);
    openEditor(original);
    field<QPlainTextEdit>("descriptionField")->setPlainText("");
    ASSERT_TRUE(saveAndWait());
    const QList<Vendor> vendors = stored();
    ASSERT_EQ(vendors.size(), 1);
    EXPECT_EQ(vendors[0].id, original.id);
    EXPECT_EQ(vendors[0].logoPath, "/pictures/metro.png");
    EXPECT_EQ(vendors[0].description, "");
    // After the save, result, kept by the fixture, must hold a Vendor.
    ASSERT_TRUE(result.canConvert<Vendor>());
}

TEST_F(SuppliersScreenTest, TheLogoIsCopiedUnderANewNameWhenPicked)
{
    openEditor();
    struct Case {
        QString file;
        QString extension;
    };
    // A file without an extension is expected to be copied with .jpg.
    const Case cases[] = {{"logo.png", ".png"}, {"logo", ".jpg"}};
    QString last;
    for (const Case& c : cases) {
        picker.answers = {picture(c.file)};
        // Clicking the logo box sends the request to the fake picker, which answers with the
        // case's file.
        QTest::mouseClick(editor->findChild<SupplierLogoBox*>(), Qt::LeftButton);
        ASSERT_FALSE(picker.requests.isEmpty());
        // Gallery picks are asked for at quality 70 and at most 400 wide.
        EXPECT_EQ(picker.requests.last().quality, 70);
        EXPECT_EQ(picker.requests.last().maxWidth, 400);
        EXPECT_EQ(picker.requests.last().source, ImagePicker::Source::Gallery);
        const QFileInfo copy(editor->logoPath());
        EXPECT_EQ(copy.absolutePath(), imagesDir());
        // The copy's name must be 36 hex digits and hyphens, the form of a UUID string, followed
        // by the case's extension; the backslash escapes the dot.
        EXPECT_TRUE(QRegularExpression("^[0-9a-f-]{36}\\" + c.extension + "$").match(copy.fileName()).hasMatch())
            << copy.fileName().toStdString();
        EXPECT_TRUE(waitUntil([&] { return editor->findChild<SupplierLogoBox*>()->showsLogo(); }));
        last = editor->logoPath();
    }
    // Two picks leave two copies; the second does not replace the first.
    EXPECT_EQ(filesIn(imagesDir()).size(), 2);

    // Cancelling keeps the logo; a file that is no picture is refused with its name.
    picker.answers = {};
    editor->pickLogo();
    EXPECT_EQ(editor->logoPath(), last);
    const QString text = pictures.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file named .png that holds only text, so it passes by its name and fails when read as an
    // image.
    file.write("not a picture");
    file.close();
    picker.answers = {text};
    editor->pickLogo();
    EXPECT_TRUE(messageText(editor).startsWith("Logo failed: ")) << messageText(editor).toStdString();
    EXPECT_TRUE(messageText(editor).contains("notes.png"));
    EXPECT_EQ(editor->logoPath(), last);
    // The refused file is not copied; the folder still holds the two earlier copies.
    EXPECT_EQ(filesIn(imagesDir()).size(), 2);

    field<QLineEdit>("nameField")->setText("With Logo");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(stored().first().logoPath, last);
}

} // namespace
