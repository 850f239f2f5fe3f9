// Stored texts of megabytes (a hand-edited or older file) on the counter: every view lays out
// only what it shows, so the screen and a sale take no longer than with everyday names.
#include "counter_fixture.h"

#include "ui/kit/elided_label.h"
#include "core/utils/shown_text.h"
#include "data/models/business_profile.h"
#include "screens/home/product_grid_view.h"
#include "support/handed_texts.h"

#include <QElapsedTimer>
#include <QListView>
#include <QPushButton>

namespace {

// Seeds a business profile, two products and a customer. The shop name, the shop address, one
// product name and the customer name are each a short word followed by 5'000'000 repeated
// characters.
class CounterLongTextTest : public CounterTest {
protected:
    void SetUp() override
    {
        // The profile is built as a BusinessProfile and stored through toMap(). Both timestamps
        // are fixed, so the stored row is the same on every run.
        BusinessProfile shop;
        shop.name = QStringLiteral("Corner ") + QString(megabytes, QLatin1Char('x'));
        shop.address = QString(megabytes, QLatin1Char('a'));
        shop.onboardingComplete = true;
        shop.createdAt = shop.updatedAt = QDateTime(QDate(2025, 1, 1), QTime(9, 0));
        // shop is local to SetUp, so the whole name is kept here for comparing with the shown
        // title later.
        shopName = shop.name;
        insertRow(QStringLiteral("business_profile"), shop.toMap());
        // The test later expects row 0 of the product grid to hold the product with id "long".
        insert(product("long", longName, 5, 20.0));
        insert(product("tea", "Tea", 5, 10.0));
        // The test later expects row 1 of the customer list to hold this customer's whole name.
        insert(customer("c1", longCustomer, "98450 12345"));
    }

    // Clicks the centre of the tile's visual rectangle, in viewport coordinates, so the sale goes
    // through the grid's own mouse handling. row must exist in the grid's model.
    void tapTile(int row)
    {
        auto* grid = find<ProductGridView>("productGrid");
        const QModelIndex index = grid->model()->index(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    // This counts characters, not bytes: 5'000'000 QChars take about 10 MB as UTF-16, for each of
    // the four texts.
    static constexpr qsizetype megabytes = 5'000'000;
    const QString longName = QStringLiteral("Long ") + QString(megabytes, QLatin1Char('y'));
    const QString longCustomer = QStringLiteral("Asha ") + QString(megabytes, QLatin1Char('z'));
    QString shopName;
};

} // namespace

TEST_F(CounterLongTextTest, ShowsAndSellsAtOnceWithOnlyTheShownPartOfEachTextLaidOut)
{
    QElapsedTimer taken;
    taken.start();
    open();
    // grab() renders the widget, so each grab makes the views lay out and paint whatever they
    // currently hold.
    home->grab();
    auto* title = find<ElidedLabel>("businessName");
    // Waits until the title no longer reads the literal, then grabs again so the loaded name is
    // painted too.
    ASSERT_TRUE(waitFor([&] { return title->text() != QStringLiteral("Kestova"); }));
    home->grab();
    // Both the painted text and the accessible name must be the shownLine form of the name, not
    // the whole stored string.
    EXPECT_EQ(title->text(), shownLine(shopName));
    EXPECT_EQ(title->accessibleName(), shownLine(shopName));

    tapTile(0);
    ASSERT_EQ(home->cart().entries().size(), 1);
    EXPECT_EQ(home->cart().entries()[0].product.id, "long");
    home->grab();
    EXPECT_EQ(home->findChild<ElidedLabel*>("cartRowName")->text(), shownLine(longName));

    CustomerPickDialog* dialog = openCustomerDialog();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QListView*>("customerList");
    // The model still hands out the whole customer name; only what is drawn may be cut.
    const QModelIndex asha = list->model()->index(1, 0);
    ASSERT_EQ(asha.data().toString(), longCustomer);
    dialog->grab();
    expectEveryHandedTextCut(dialog);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(asha).center());
    // Picking the row must close the dialog, seen as the named child disappearing from home.
    ASSERT_TRUE(waitFor([&] { return !home->findChild<CustomerPickDialog*>("customerDialog"); }));
    home->grab();

    QTest::mouseClick(find<QPushButton>("createInvoiceButton"), Qt::LeftButton);
    // The sale counts as done once a transactions row exists.
    ASSERT_TRUE(waitFor([&] { return !rows("SELECT id FROM transactions").isEmpty(); }));
    home->grab();
    expectEveryHandedTextCut(home);
    // Views that laid out the whole texts took 99 s here; a loaded machine takes a few.
    EXPECT_LT(taken.elapsed(), 30000);
    // Only the views cut: the sale stores the names whole.
    const QList<QVariantMap> sold = rows("SELECT t.party_name, i.product_name FROM transactions t "
                                         "JOIN transaction_items i ON i.transaction_id = t.id");
    // One joined row means one transaction with exactly one item, the tapped long-named product.
    ASSERT_EQ(sold.size(), 1);
    EXPECT_EQ(sold[0]["product_name"].toString(), longName);
    EXPECT_EQ(sold[0]["party_name"].toString(), longCustomer);
}
