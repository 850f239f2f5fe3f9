// The supplier list (search, empty texts, rows) and the supplier editor (validation, trimming,
// the logo's copy, edits keeping what they do not touch).
#include "core/ui/party_list_model.h"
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

QString imagesDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/images";
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class SuppliersScreenTest : public PartyFixture {
protected:
    SuppliersScreen* openList()
    {
        list = new SuppliersScreen(*scope, navigator);
        list->setImagePicker(&picker);
        push(list.data());
        EXPECT_TRUE(waitUntil([&] { return scope->vendorsProvider().state().value.has_value(); }));
        return list;
    }

    QStringList shownNames()
    {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names << list->model()->rowAt(row).name;
        return names;
    }

    AddEditSupplierScreen* openEditor(std::optional<Vendor> vendor = std::nullopt)
    {
        popped = false;
        editor = new AddEditSupplierScreen(*scope, navigator, std::move(vendor));
        editor->setImagePicker(&picker);
        return push(editor.data());
    }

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

    QList<Vendor> stored() { return internals(*scope).vendorRepository().getAllVendors().result(); }

    QPointer<SuppliersScreen> list;
    QPointer<AddEditSupplierScreen> editor;
};

TEST_F(SuppliersScreenTest, SearchKeepsNamesInAnyCaseAndPhonesAsTyped)
{
    addVendor("Sun Traders", "98450 11111", "sales@sun.example");
    addVendor("SUNLIGHT Foods", "080 2222");
    addVendor("Metro Supplies", "99 98 77", "metro@example");
    addVendor("Blank Phone");
    openList();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 4; }));

    struct Case {
        QString search;
        QStringList shown;
    };
    const Case cases[] = {
        {"", {"Blank Phone", "Metro Supplies", "SUNLIGHT Foods", "Sun Traders"}},
        {"sun", {"SUNLIGHT Foods", "Sun Traders"}},
        {"98", {"Metro Supplies", "Sun Traders"}},
        {"080 2", {"SUNLIGHT Foods"}},
        {"98 ", {"Metro Supplies"}},                             // the phone as typed, blanks and all
        {"metro@", {}},                                          // e-mail is not searched
    };
    for (const Case& c : cases) {
        list->searchField()->setText(c.search);
        EXPECT_EQ(shownNames(), c.shown) << c.search.toStdString();
    }
    EXPECT_EQ(list->emptyText(), "No results found");
}

TEST_F(SuppliersScreenTest, EmptyListAndRowsShowWhatIsSet)
{
    openList();
    EXPECT_EQ(list->emptyText(), "No suppliers yet");
    EXPECT_FALSE(list->list()->isVisible());

    addVendor("", "123");
    addVendor("Only Name");
    scope->vendorsProvider().invalidate();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 2; }));
    const QModelIndex noName = list->model()->index(0);
    EXPECT_EQ(noName.data(PartyListModel::InitialRole).toString(), "?");
    EXPECT_EQ(noName.data(Qt::AccessibleTextRole).toString(), ", 123");
    const QModelIndex named = list->model()->index(1);
    EXPECT_EQ(named.data(PartyListModel::InitialRole).toString(), "O");
    EXPECT_EQ(named.data(Qt::AccessibleTextRole).toString(), "Only Name");
    // A row with both lines is taller than one with the name alone.
    addVendor("Both Lines", "1", "b@example");
    scope->vendorsProvider().invalidate();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 3; }));
    const auto* delegate = list->list()->itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(list->list());
    EXPECT_GT(delegate->sizeHint(option, list->model()->index(1)).height(),
              delegate->sizeHint(option, list->model()->index(2)).height());

    // Enter on a row opens the supplier's page.
    list->list()->setFocus();
    list->list()->setCurrentIndex(list->model()->index(2));
    QTest::keyClick(list->list(), Qt::Key_Return);
    auto* page = qobject_cast<SupplierDetailScreen*>(navigator.currentRoute());
    ASSERT_NE(page, nullptr);
}

TEST_F(SuppliersScreenTest, TheEditorOpensWithTypingInTheName)
{
    openList();
    QApplication::setActiveWindow(&navigator);
    QTest::mouseClick(list->findChild<QPushButton*>("addSupplierFab"), Qt::LeftButton);
    editor = qobject_cast<AddEditSupplierScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(waitUntil([&] { return field<QLineEdit>("nameField")->hasFocus(); }))
        << "focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                           : std::string("nothing"));
    QTest::keyClicks(QApplication::focusWidget(), "Metro");
    EXPECT_EQ(field<QLineEdit>("nameField")->text(), "Metro");
}

TEST_F(SuppliersScreenTest, ABlankNameIsRefusedAndFieldsAreSavedTrimmed)
{
    openList();
    QTest::mouseClick(list->findChild<QPushButton*>("addSupplierFab"), Qt::LeftButton);
    editor = qobject_cast<AddEditSupplierScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    editor->setImagePicker(&picker);
    EXPECT_EQ(controlsWithoutAccessibleName(editor), QStringList());

    field<QLineEdit>("nameField")->setText("   ");
    editor->save();
    EXPECT_EQ(field<QLabel>("nameError")->text(), "Name is required");
    EXPECT_TRUE(stored().isEmpty());

    field<QLineEdit>("nameField")->setText("  Metro Supplies ");
    field<QPlainTextEdit>("descriptionField")->setPlainText("  Bolts and nuts \n");
    field<QLineEdit>("phoneField")->setText(" 98450 ");
    field<QLineEdit>("emailField")->setText(" metro@example ");
    field<QPlainTextEdit>("addressField")->setPlainText(" MG Road ");
    QTest::keyClicks(field<QLineEdit>("gstField"), "29abcde");
    EXPECT_EQ(field<QLineEdit>("gstField")->text(), "29ABCDE");
    QTest::mouseClick(field<QPushButton>("saveActionButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == list; }));
    const QList<Vendor> vendors = stored();
    ASSERT_EQ(vendors.size(), 1);
    EXPECT_EQ(vendors[0].name, "Metro Supplies");
    EXPECT_EQ(vendors[0].description, "Bolts and nuts");
    EXPECT_EQ(vendors[0].phone, "98450");
    EXPECT_EQ(vendors[0].email, "metro@example");
    EXPECT_EQ(vendors[0].address, "MG Road");
    EXPECT_EQ(vendors[0].gstNumber, "29ABCDE");
    EXPECT_EQ(vendors[0].logoPath, "");
    EXPECT_EQ(vendors[0].createdAt, clock.now());
    // The list reloads once the editor closes.
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 1; }));
}

TEST_F(SuppliersScreenTest, EditingKeepsIdCreationTimeAndLogoAndHandsTheRecordBack)
{
    Vendor v;
    v.name = "Metro";
    v.logoPath = "/pictures/metro.png";
    v.description = "old";
    const Vendor original = addVendor(v);
    clock.set(clock.now().addDays(3));
    openEditor(original);
    EXPECT_EQ(field<QPushButton>("savePartyButton")->text(), "Update Supplier");
    field<QPlainTextEdit>("descriptionField")->setPlainText("");
    ASSERT_TRUE(saveAndWait());
    const QList<Vendor> vendors = stored();
    ASSERT_EQ(vendors.size(), 1);
    EXPECT_EQ(vendors[0].id, original.id);
    EXPECT_EQ(vendors[0].createdAt, original.createdAt);
    EXPECT_EQ(vendors[0].updatedAt, clock.now());
    EXPECT_EQ(vendors[0].logoPath, "/pictures/metro.png");
    EXPECT_EQ(vendors[0].description, "");
    ASSERT_TRUE(result.canConvert<Vendor>());
    EXPECT_EQ(result.value<Vendor>().id, original.id);
}

TEST_F(SuppliersScreenTest, TheLogoIsCopiedUnderANewNameWhenPicked)
{
    openEditor();
    struct Case {
        QString file;
        QString extension;
    };
    const Case cases[] = {{"logo.png", ".png"}, {"logo", ".jpg"}};
    QString last;
    for (const Case& c : cases) {
        picker.answers = {picture(c.file)};
        QTest::mouseClick(editor->findChild<SupplierLogoBox*>(), Qt::LeftButton);
        ASSERT_FALSE(picker.requests.isEmpty());
        EXPECT_EQ(picker.requests.last().quality, 70);
        EXPECT_EQ(picker.requests.last().maxWidth, 400);
        EXPECT_EQ(picker.requests.last().source, ImagePicker::Source::Gallery);
        const QFileInfo copy(editor->logoPath());
        EXPECT_EQ(copy.absolutePath(), imagesDir());
        EXPECT_TRUE(QRegularExpression("^[0-9a-f-]{36}\\" + c.extension + "$").match(copy.fileName()).hasMatch())
            << copy.fileName().toStdString();
        EXPECT_TRUE(waitUntil([&] { return editor->findChild<SupplierLogoBox*>()->showsLogo(); }));
        last = editor->logoPath();
    }
    EXPECT_EQ(filesIn(imagesDir()).size(), 2);

    // Cancelling keeps the logo; a file that is no picture is refused with its name.
    picker.answers = {};
    editor->pickLogo();
    EXPECT_EQ(editor->logoPath(), last);
    const QString text = pictures.filePath("notes.png");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    picker.answers = {text};
    editor->pickLogo();
    EXPECT_TRUE(messageText(editor).startsWith("Logo failed: ")) << messageText(editor).toStdString();
    EXPECT_TRUE(messageText(editor).contains("notes.png"));
    EXPECT_EQ(editor->logoPath(), last);
    EXPECT_EQ(filesIn(imagesDir()).size(), 2);

    field<QLineEdit>("nameField")->setText("With Logo");
    ASSERT_TRUE(saveAndWait());
    EXPECT_EQ(stored().first().logoPath, last);
}

} // namespace
