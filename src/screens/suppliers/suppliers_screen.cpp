#include "screens/suppliers/suppliers_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card_list.h"
#include "core/ui/field_icon.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "core/utils/party_search.h"
#include "providers/provider_scope.h"
#include "screens/main_shell/material_icon.h"
#include "screens/parties/party_list_model.h"
#include "screens/suppliers/add_edit_supplier_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

enum Page { Empty, Content };

const QColor emptyIconGrey(0xE3, 0xE8, 0xEF);
const QColor emptyTextGrey(0x54, 0x6E, 0x7A);

} // namespace

SuppliersScreen::SuppliersScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , navigator_(navigator)
{
    setObjectName(QStringLiteral("suppliersScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new TopBar(QStringLiteral("Suppliers"), this);
    auto* refresh = new QPushButton(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setProperty("variant", "text");
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    connect(refresh, &QPushButton::clicked, this, [this] { scope_.vendorsProvider().invalidate(); });
    bar->addAction(refresh);
    // Window context: only the page shown answers F5.
    auto* refreshShortcut = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refreshShortcut->setContext(Qt::WindowShortcut);
    connect(refreshShortcut, &QShortcut::activated, this, [this] { scope_.vendorsProvider().invalidate(); });
    layout->addWidget(bar);

    auto* searchRow = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 12, 16, 4);
    search_ = new QLineEdit(searchRow);
    search_->setObjectName(QStringLiteral("supplierSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search suppliers..."));
    search_->setAccessibleName(QStringLiteral("Search suppliers..."));
    enableNamedClearButton(search_);
    addFieldIcon(search_,
                 MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18, emptyTextGrey),
                 QStringLiteral("Search"));
    searchLayout->addWidget(search_);
    layout->addWidget(searchRow);
    connect(search_, &QLineEdit::textChanged, this, &SuppliersScreen::showSuppliers);

    view_ = new AsyncView(this);
    view_->setObjectName(QStringLiteral("suppliersView"));
    pages_ = new QStackedWidget(view_);
    view_->setContent(pages_);

    auto* empty = new QWidget(pages_);
    empty->setObjectName(QStringLiteral("suppliersEmpty"));
    auto* emptyLayout = new QVBoxLayout(empty);
    emptyLayout->addStretch(1);
    auto* icon = new QLabel(empty);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("store"), MaterialIcon::Variant::Outlined, 64, emptyIconGrey,
                                         devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(icon);
    emptyLabel_ = new QLabel(empty);
    emptyLabel_->setObjectName(QStringLiteral("suppliersEmptyText"));
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(emptyTextGrey.name()));
    emptyLayout->addWidget(emptyLabel_);
    emptyLayout->addStretch(1);
    pages_->addWidget(empty);

    auto* content = new QWidget(pages_);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(16, 8, 16, 0);
    model_ = new PartyListModel(this);
    list_ = CardList::make(QStringLiteral("supplierList"), QStringLiteral("Suppliers"), model_,
                           new PartyTileDelegate(QColor(0x2E, 0x7D, 0x32), QColor(0xE8, 0xF5, 0xE9)), content);
    // Room at the bottom so the floating button never covers the last row.
    list_->setStyleSheet(list_->styleSheet() + QStringLiteral(" QListView#supplierList { padding-bottom: 80px; }"));
    contentLayout->addWidget(list_);
    pages_->addWidget(content);
    layout->addWidget(view_, 1);

    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) {
        openSupplier(index.data(PartyListModel::IdRole).toString());
    });

    addButton_ = new QPushButton(this);
    addButton_->setObjectName(QStringLiteral("addSupplierFab"));
    addButton_->setProperty("variant", "fab");
    addButton_->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 26, Qt::white));
    addButton_->setIconSize(QSize(26, 26));
    addButton_->setFixedSize(56, 56);
    addButton_->setToolTip(QStringLiteral("Add Supplier (Ctrl+N)"));
    addButton_->setAccessibleName(QStringLiteral("Add Supplier"));
    connect(addButton_, &QPushButton::clicked, this, &SuppliersScreen::addSupplier);
    auto* newShortcut = new QShortcut(QKeySequence::New, this);
    newShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(newShortcut, &QShortcut::activated, this, &SuppliersScreen::addSupplier);

    setFocusProxy(search_);
    vendorsObserver_ = scope_.vendorsProvider().observe(this, [this] { showSuppliers(); });
    showSuppliers();
}

QString SuppliersScreen::emptyText() const
{
    return emptyLabel_->text();
}

void SuppliersScreen::showSuppliers()
{
    const auto& state = scope_.vendorsProvider().state();
    if (!view_->follow(state))
        return;
    const QList<Vendor>& vendors = *state.value;
    const QString searchText = search_->text();
    QList<PartyRow> rows;
    for (const Vendor& vendor : vendors) {
        if (partyPassesSearch(vendor.name, vendor.phone, searchText))
            rows.append({vendor.id, vendor.name, vendor.phone, vendor.email});
    }
    const bool none = rows.isEmpty();
    CardList::keepScrollAcross(list_, [&] { model_->setRows(std::move(rows)); });
    emptyLabel_->setText(vendors.isEmpty() ? QStringLiteral("No suppliers yet") : QStringLiteral("No results found"));
    pages_->setCurrentIndex(none ? Empty : Content);
}

void SuppliersScreen::openSupplier(const QString& id)
{
    if (id.isEmpty())
        return;
    auto* page = new SupplierDetailScreen(scope_, navigator_, id);
    page->setImagePicker(picker_);
    navigator_.push(page);
}

void SuppliersScreen::addSupplier()
{
    auto* editor = new AddEditSupplierScreen(scope_, navigator_, std::nullopt);
    editor->setImagePicker(picker_);
    navigator_.push(editor, this, [this](const QVariant&) { scope_.vendorsProvider().invalidate(); });
}

void SuppliersScreen::placeAddButton()
{
    addButton_->move(width() - addButton_->width() - 24, height() - addButton_->height() - 24);
    addButton_->raise();
}

void SuppliersScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void SuppliersScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeAddButton();
}
