/*
 * Builds the product picker in its sheet or inline form and keeps its list in step with the search
 * field and the category box. setData stores the products, categories and in-cart ids. Each text
 * edit, each category change and each setData call runs refilter, which filters the stored
 * products and hands the result, with the in-cart ids, to the ProductList. fillCategories rebuilds
 * the combo only when the category list differs, and keeps the selection by id. A choice in the
 * list is re-emitted as productChosen, and openSheet wraps a new picker in a BottomSheet that runs
 * a callback and then closes.
 */
#include "screens/common/product_picker.h"

#include "core/theme/app_theme.h"
#include "core/ui/field_icon.h"
#include "core/ui/card.h"
#include "core/ui/combo_label.h"
#include "screens/common/cart_editor_parts.h"
#include "rules/invoice_lookup.h"
#include "core/ui/invoice_style.h"
#include "screens/common/product_list.h"
#include "core/ui/bottom_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

ProductPicker::ProductPicker(Mode mode, QWidget* parent)
    : QWidget(parent)
    , mode_(mode)
{
    // Sheet mode gets a drag handle, a larger "Select Product" title and wider side margins.
    // Inline mode gets a "Products" heading with a scan button, whose click is re-emitted as
    // scanRequested.
    const bool sheet = mode == Mode::Sheet;
    setObjectName(sheet ? QStringLiteral("productPickerSheet") : QStringLiteral("inlineProductPicker"));

    auto* layout = new QVBoxLayout(this);
    // The sheet uses 16 px at the sides and 8 px at the top, and inline mode uses 12 px on those
    // sides. Both use 0 at the bottom, so the list runs to the edge.
    layout->setContentsMargins(sheet ? 16 : 12, sheet ? 8 : 12, sheet ? 16 : 12, 0);
    layout->setSpacing(10);

    if (sheet) {
        auto* handle = new QFrame(this);
        handle->setFixedSize(40, 4);
        handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(AppTheme::css(AppTheme::active().accents.sheetHandle)));
        layout->addWidget(handle, 0, Qt::AlignHCenter);
        auto* title = new QLabel(QStringLiteral("Select Product"), this);
        QFont large = title->font();
        large = scaledFont(large, 1.35);
        large.setWeight(QFont::DemiBold);
        title->setFont(large);
        layout->addWidget(title);
    } else {
        auto* heading = new QHBoxLayout();
        auto* title = new QLabel(QStringLiteral("Products"), this);
        QFont bold = title->font();
        bold = scaledFont(bold, 1.15);
        bold.setWeight(QFont::DemiBold);
        title->setFont(bold);
        QToolButton* scan = CartEditorParts::scanButton(this);
        scan->setObjectName(QStringLiteral("pickerScanButton"));
        heading->addWidget(title, 1);
        heading->addWidget(scan);
        layout->addLayout(heading);
        connect(scan, &QToolButton::clicked, this, &ProductPicker::scanRequested);
    }

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("productSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search products..."));
    search_->setAccessibleName(QStringLiteral("Search products..."));
    enableNamedClearButton(search_);
    addFieldIcon(search_, InvoiceStyle::icon(QStringLiteral("search"), &ThemeData::secondaryText, 18));

    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("productCategoryBox"));
    nameComboAfterLabel(category_, QStringLiteral("Category"));
    // It stays hidden until fillCategories finds at least one category, so with no categories only
    // the search text filters.
    category_->setVisible(false);

    // In the sheet, search and category share one row and the search field takes the spare width.
    // Inline, they stack.
    if (sheet) {
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        row->addWidget(search_, 1);
        row->addWidget(category_);
        layout->addLayout(row);
    } else {
        layout->addWidget(search_);
        layout->addWidget(category_);
    }
    layout->addWidget(new Divider(Qt::Horizontal, this));

    list_ = new ProductList(this);
    layout->addWidget(list_, 1);

    connect(search_, &QLineEdit::textChanged, this, &ProductPicker::refilter);
    // Both inputs refilter at once. fillCategories blocks the combo's signals, so rebuilding it
    // does not start extra refilters.
    connect(category_, &QComboBox::currentIndexChanged, this, &ProductPicker::refilter);
    connect(list_, &ProductList::productChosen, this, &ProductPicker::productChosen);
}

void ProductPicker::setPurchaseMode(bool purchase)
{
    list_->setPurchaseMode(purchase);
    // The empty-list text follows the mode: purchase mode says nothing was found, and sale mode
    // points at the category.
    list_->setEmptyText(purchase ? QStringLiteral("No products found") : QStringLiteral("No products in this category"));
}

void ProductPicker::openSheet(QWidget* host, const QList<Product>& products, const QList<Category>& categories,
                              const QSet<QString>& inCart, bool purchase, std::function<void(const Product&)> chosen)
{
    // The sheet is parented to host and, through the finished connection below, is deleted after
    // it closes.
    auto* sheet = new BottomSheet(host);
    sheet->setObjectName(QStringLiteral("productPickerBottomSheet"));
    sheet->setMaximumHeightFraction(0.85);
    auto* picker = new ProductPicker(Mode::Sheet);
    picker->setPurchaseMode(purchase);
    // The minimum height is 85% of the window's height less 24 px. For example, a 700 px window
    // gives 595 − 24 = 571 px.
    picker->setMinimumHeight(int(host->window()->height() * 0.85) - 24);
    picker->setData(products, categories, inCart);
    sheet->setContent(picker);
    // The host may be gone by the time a product is chosen.
    QObject::connect(picker, &ProductPicker::productChosen, host, [sheet, chosen = std::move(chosen)](const Product& product) {
        // The callback runs first, then the sheet is accepted, so the caller sees the product
        // before the sheet goes away.
        chosen(product);
        sheet->accept();
    });
    QObject::connect(sheet, &BottomSheet::finished, sheet, &QObject::deleteLater);
    sheet->open();
}

QString ProductPicker::searchText() const
{
    return search_->text();
}

QString ProductPicker::categoryId() const
{
    // No value counts as all categories.
    return category_->currentIndex() < 0 ? QString() : category_->currentData().toString();
}

void ProductPicker::setData(const QList<Product>& products, const QList<Category>& categories,
                            const QSet<QString>& inCart)
{
    // The products and in-cart ids are replaced on every call, so nothing from an earlier call is
    // merged in.
    products_ = products;
    inCart_ = inCart;
    // The comparison skips the combo rebuild when only the products or the cart changed, so the
    // current category stays put without a lookup.
    if (categories != categories_) {
        categories_ = categories;
        fillCategories();
    }
    refilter();
}

void ProductPicker::fillCategories()
{
    // The chosen id is read before clearing and looked up again after refilling. If that category
    // is gone, findData returns −1 and index 0 ("All") is chosen instead.
    const QString kept = categoryId();
    // The blocker keeps clear and setCurrentIndex from emitting currentIndexChanged. setData calls
    // refilter itself once the combo is rebuilt.
    const QSignalBlocker block(category_);
    category_->clear();
    // The first entry carries an empty id, so choosing it makes categoryId return an empty string,
    // which means all categories.
    category_->addItem(InvoiceStyle::icon(QStringLiteral("category"), &ThemeData::secondaryText, 18),
                       mode_ == Mode::Sheet ? QStringLiteral("All") : QStringLiteral("All Categories"), QString());
    for (const Category& category : categories_)
        category_->addItem(category.name, category.id);
    const int index = category_->findData(kept);
    category_->setCurrentIndex(index < 0 ? 0 : index);
    category_->setVisible(!categories_.isEmpty());
}

void ProductPicker::refilter()
{
    // The list is always rebuilt from the full stored products, so widening the search brings back
    // rows that an earlier, narrower search hid.
    list_->setProducts(filterProducts(products_, searchText(), categoryId()), inCart_);
}
