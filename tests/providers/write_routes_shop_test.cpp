/*
 * Instantiates the shared write-routes test for the catalogue and the shop profile. Product writes
 * go through Catalogue and must reach the product lists and the three reports that list products.
 * Category writes reach the category list and those reports, and deleting a category also reaches
 * the product lists. Profile writes reach only businessProfile. Edit routes start from editorOver
 * and change one field of the form.
 */
#include "providers/write_routes.h"

#include "data/repositories/product_repository.h"
#include "providers/catalogue.h"
#include "providers/shop_profile.h"

namespace {

Catalogue& catalogueOf(WriteRoutesTest& t)
{
    return t.providers().extension<Catalogue>();
}

// The seeded product as the editor shows it, and the product it was loaded from.
std::pair<Product, ProductForm> editorOver(WriteRoutesTest& t)
{
    // Reads the product through the scope's own repository and dereferences it, so productId must
    // name a stored product.
    Product stored = *t.providers().productRepository().getProduct(t.productId).result();
    // The form is built from the stored product, so any field a route leaves alone matches the
    // stored value.
    ProductForm shown = ProductForm::fromProduct(stored);
    return { stored, shown };
}

SettingsProfileFields typedProfile()
{
    SettingsProfileFields typed;
    // The name carries leading and trailing spaces, and the same fields feed both profile routes.
    typed.name = " Sharma Store ";
    typed.phone = "9800000000";
    return typed;
}

// The reports' product lists name each product's category and cost it at its buy price.
const std::set<std::string> productList = { "products", "lowStock", "plReport", "salesReport", "inventoryReport" };

std::vector<WriteRoute> shopWrites()
{
    return {
        { "product added",
          [](WriteRoutesTest& t) {
              // A new product given only as typed text: name, price '4' and stock '100'.
              ProductForm entered;
              entered.name = "Hinge";
              entered.price = "4";
              entered.stock = "100";
              return catalogueOf(t).addProduct(entered);
          },
          productList },
        { "product edited",
          [](WriteRoutesTest& t) {
              auto [stored, entered] = editorOver(t);
              // Changes only the price, to '55'.
              entered.price = "55";
              return catalogueOf(t).editProduct(stored, entered);
          },
          productList },
        { "stock only edited",
          [](WriteRoutesTest& t) {
              auto [stored, entered] = editorOver(t);
              // Only the stock changes, to '3', yet the route must reach the same providers as a
              // full edit.
              entered.stock = "3";
              return catalogueOf(t).editProduct(stored, entered);
          },
          productList },
        { "product disabled",
          [](WriteRoutesTest& t) { return catalogueOf(t).disableProduct(t.productId); },
          productList },
        { "product removed",
          [](WriteRoutesTest& t) { return catalogueOf(t).removeProduct(t.productId); },
          productList },
        { "category added",
          [](WriteRoutesTest& t) { return QFuture<void>(catalogueOf(t).addCategory("Paint")); },
          { "categories", "plReport", "salesReport", "inventoryReport" } },
        { "category renamed",
          [](WriteRoutesTest& t) { return catalogueOf(t).renameCategory(t.categoryId, "Tools"); },
          { "categories", "plReport", "salesReport", "inventoryReport" } },
        // Its products become uncategorised: the product list follows.
        { "category deleted",
          [](WriteRoutesTest& t) { return catalogueOf(t).deleteCategory(t.categoryId); },
          { "categories", "products", "lowStock", "plReport", "salesReport", "inventoryReport" } },
        { "business profile saved",
          [](WriteRoutesTest& t) {
              // Saves the profile with no stored one passed.
              return QFuture<void>(t.providers().extension<ShopProfile>().save(std::nullopt, typedProfile()));
          },
          { "businessProfile" } },
        { "onboarding completed",
          [](WriteRoutesTest& t) { return t.providers().extension<ShopProfile>().completeOnboarding(typedProfile()); },
          { "businessProfile" } },
    };
}

} // namespace

// Registers the shop writes under the 'Shop' prefix, with names made by writeRouteName.
INSTANTIATE_TEST_SUITE_P(Shop, WriteRoutesTest, testing::ValuesIn(shopWrites()), writeRouteName);
