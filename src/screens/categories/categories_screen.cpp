/*
 * Builds the categories page: a top bar with a round add button, a note counting rows left out,
 * and a two-face stack (empty message or scrolling list) wrapped in an AsyncView. The screen
 * observes the categories provider, and every notification runs showCategories, which draws only
 * once the load state allows it and then rebuilds every row from scratch. Each row's edit and
 * delete buttons open CategoryDialog or a ConfirmDialog, which call Catalogue. The save and delete
 * callbacks do nothing on success, so the list changes only when the provider notifies again.
 */
#include "screens/categories/categories_screen.h"

#include "core/ui/field_error.h"
#include "core/ui/left_out_note.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/card.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/top_bar.h"
#include "providers/catalogue.h"
#include "providers/provider_scope.h"
#include "screens/categories/category_dialog.h"
#include "core/ui/icon_tool_button.h"
#include "core/ui/material_icon.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor& destructiveRed = AppTheme::active().accents.danger;

// The circular badge with the name's first character.
class InitialBadge : public QWidget {
public:
    // An empty name leaves the circle blank; otherwise it holds the first character upper-cased,
    // so "kitchen" shows "K".
    InitialBadge(const QString& name, QWidget* parent)
        : QWidget(parent)
        , initial(name.isEmpty() ? QString() : name.left(1).toUpper())
    {
        // Fixed and square, so the ellipse drawn over rect() in paintEvent is a circle 36 pixels
        // across.
        setFixedSize(36, 36);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = AppTheme::active();
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.primaryContainer);
        painter.drawEllipse(rect());
        QFont font = theme.font(TextStyle::TitleSmall);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(theme.colors.onPrimaryContainer);
        painter.drawText(rect(), Qt::AlignCenter, initial);
    }

private:
    QString initial;
};

// Every row action uses the same 20-pixel icon size; the name, such as "Edit Kitchen", goes
// through to iconToolButton with the object name, icon and ink.
QToolButton* rowButton(QWidget* parent, const QString& objectName, const QString& icon, const ThemeInk& ink,
                       const QString& name)
{
    return iconToolButton(objectName, icon, 20, ink, name, parent);
}

} // namespace

CategoriesScreen::CategoriesScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName(QStringLiteral("categoriesScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(QStringLiteral("Categories"), this);
    auto* add = new QPushButton;
    add->setObjectName(QStringLiteral("addCategoryButton"));
    add->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 22, AppTheme::active().accents.onAccent));
    add->setIconSize(QSize(22, 22));
    add->setFixedSize(40, 40);
    add->setToolTip(QStringLiteral("Add Category"));
    add->setAccessibleName(QStringLiteral("Add Category"));
    add->setStyleSheet(QStringLiteral("QPushButton#addCategoryButton { background: %1; border: none; border-radius: 20px; }"
                                      " QPushButton#addCategoryButton:focus { border: 2px solid %2; }")
                           .arg(AppTheme::active().accents.brand.name(), AppTheme::active().focusRing.name()));
    // No category means the dialog opens in add mode, titled "New Category" with an empty field.
    connect(add, &QPushButton::clicked, this, [this] { showCategoryDialog(std::nullopt); });
    bar->addAction(add);
    layout->addWidget(bar);
    // Shows how many categories the split in showCategories kept out of the list.
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    // The order of the faces matters: showCategories picks index 0 for the empty message and index
    // 1 for the list.
    faces = new QStackedWidget;
    auto* empty = new QWidget(faces);
    empty->setObjectName(QStringLiteral("categoriesEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty);
    MaterialIcon::show(icon, QStringLiteral("category"), MaterialIcon::Variant::Outlined, 72, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto* emptyTitle = new QLabel(QStringLiteral("No categories yet"), empty);
    emptyTitle->setObjectName(QStringLiteral("categoriesEmptyTitle"));
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setFont(AppTheme::active().font(TextStyle::TitleMedium));
    emptyColumn->addWidget(emptyTitle);
    auto* emptyHint = new QLabel(QStringLiteral("Tap + to add a category"), empty);
    emptyHint->setObjectName(QStringLiteral("categoriesEmptyHint"));
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setProperty("role", "secondaryText");
    emptyColumn->addWidget(emptyHint);
    emptyColumn->addStretch(1);
    faces->addWidget(empty);

    auto* scroll = new QScrollArea(faces);
    scroll->setObjectName(QStringLiteral("categoryList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    rowsHost = new QWidget;
    rows = new QVBoxLayout(rowsHost);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(0);
    scroll->setWidget(rowsHost);
    faces->addWidget(scroll);

    // The AsyncView owns the stack, and showCategories fills the stack only when follow reports
    // the state ready.
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("categoriesArea"));
    layout->addWidget(area, 1);

    // The observer is kept in a member so notifications keep coming while the screen lives; the
    // direct call draws whatever state is already there.
    categoriesObserver = scope.categoriesProvider().observe(this, [this] { showCategories(); });
    showCategories();
}

CategoriesScreen::~CategoriesScreen() = default;

void CategoriesScreen::showCategories()
{
    const auto& state = scope.categoriesProvider().state();
    // Nothing below runs unless follow returns true, and only then is state.value dereferenced.
    if (!area->follow(state))
        return;
    // Gives the rows to show and a count of those left out, which the note displays.
    const UnreadableRows::Shown<Category> shown = UnreadableRows::split(*state.value);
    leftOut->setCount(shown.leftOut);
    rebuildRows(shown.rows);
    // With no rows shown the empty face appears, even when some categories were left out and
    // counted in the note.
    faces->setCurrentIndex(shown.rows.isEmpty() ? 0 : 1);
}

void CategoriesScreen::rebuildRows(const QList<Category>& categories)
{
    // A handful of categories: one small widget each.
    while (QLayoutItem* item = rows->takeAt(0)) {
        // Deleting the row widget also deletes its badge, label, buttons and their connections;
        // the trailing stretch has no widget, so only its item is deleted.
        delete item->widget();
        delete item;
    }
    // Dividers go only between rows: three categories give three rows and two dividers, then one
    // stretch.
    for (int i = 0; i < categories.size(); ++i) {
        const Category& category = categories[i];
        auto* row = new QWidget(rowsHost);
        row->setObjectName(QStringLiteral("categoryRow"));
        row->setAccessibleName(category.name);
        // The id is stored on the row so a row can be matched to its category without reading its
        // label.
        row->setProperty("categoryId", category.id);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 10, 8, 10);
        line->setSpacing(12);
        line->addWidget(new InitialBadge(category.name, row));
        // A name marked unreadable shows the UnreadableText placeholder in the label, while the
        // button names below still use category.name as stored.
        const bool nameUnreadable = UnreadableRows::marks(category, QStringLiteral("name"));
        auto* name = new QLabel(nameUnreadable ? UnreadableText::value() : category.name, row);
        name->setObjectName(QStringLiteral("categoryName"));
        // Plain text, so a name that looks like markup is shown as typed.
        name->setTextFormat(Qt::PlainText);
        QFont font = AppTheme::active().font(TextStyle::BodyLarge);
        font.setWeight(QFont::DemiBold);
        name->setFont(font);
        line->addWidget(name, 1);
        auto* edit = rowButton(row, QStringLiteral("editCategoryButton"), QStringLiteral("edit"), &ThemeData::secondaryText,
                               QStringLiteral("Edit ") + category.name);
        auto* remove = rowButton(row, QStringLiteral("deleteCategoryButton"), QStringLiteral("delete"), ThemeInk::readable(destructiveRed, 3.0),
                                 QStringLiteral("Delete ") + category.name);
        line->addWidget(edit);
        line->addWidget(remove);
        // The category is captured by value, so each lambda keeps its own copy and does not depend
        // on the list it was built from.
        connect(edit, &QToolButton::clicked, this, [this, category] { showCategoryDialog(category); });
        connect(remove, &QToolButton::clicked, this, [this, category] { confirmDelete(category); });
        rows->addWidget(row);
        if (i + 1 < categories.size())
            rows->addWidget(new Divider(Qt::Horizontal, rowsHost));
    }
    // The stretch keeps the rows packed at the top when they do not fill the scroll area.
    rows->addStretch(1);
}

void CategoriesScreen::showCategoryDialog(const std::optional<Category>& category)
{
    // has_value() decides between the "Edit Category" and "New Category" texts; an edit starts
    // with the stored name in the field.
    auto* dialog = new CategoryDialog(category.has_value(), category ? category->name : QString(), this);
    // A name that could not be read shows empty and marked until the owner types one.
    if (category && UnreadableRows::marks(*category, QStringLiteral("name")))
        FieldError::show(dialog->field(), nullptr, UnreadableText::value());
    // The dialog frees itself on close; the accepted handler reads dialog->name() while the dialog
    // still exists.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, category] {
        const QString name = dialog->name();
        Catalogue& catalogue = scope.extension<Catalogue>();
        // The failure callback can run after the save finishes, so it holds a guarded pointer and
        // shows the message bar only if the screen is still there.
        QPointer<CategoriesScreen> self(this);
        const auto saved = [] {};
        const auto failed = [self](const QString& error) {
            qWarning() << "Saving a category failed:" << error;
            if (self)
                MessageBar::show(self, QStringLiteral("Save failed: ") + error);
        };
        // An existing category is renamed by id; otherwise a new one is added, and the Category it
        // yields is ignored.
        if (category)
            whenReady(this, catalogue.renameCategory(category->id, name), saved, failed);
        else
            whenReady(this, catalogue.addCategory(name), [saved](const Category&) { saved(); }, failed);
    });
    // open() shows the dialog modally and returns at once; the result arrives through the accepted
    // signal.
    dialog->open();
}

void CategoriesScreen::confirmDelete(const Category& category)
{
    // Names the category in the question, e.g. Delete "Kitchen"? with the note about its products.
    const QString text = QStringLiteral("Delete \"%1\"? Products in this category will become uncategorized.").arg(category.name);
    ConfirmDialog::ask(this, QStringLiteral("Delete Category"), text, QStringLiteral("Delete"), destructiveRed,
                       [this, id = category.id](bool yes) {
                           if (!yes)
                               return;
                           whenReady(
                               this, scope.extension<Catalogue>().deleteCategory(id),
                               [] {},
                               [this](const QString& error) {
                                   // The failure is logged and shown on the screen; a success
                                   // leaves the list to the provider's next notification.
                                   qWarning() << "Deleting a category failed:" << error;
                                   MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
                               });
                       });
}
