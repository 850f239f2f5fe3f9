/*
 * Lists the invoice templates as cards and sends the user to create, edit or delete them. Each
 * change in the templates provider runs showTemplates. That method stops when AsyncView::follow
 * returns false. Otherwise it splits out unreadable rows for the left-out note, rebuilds the cards
 * and switches the stack between the empty page and the list. Creating and editing both go through
 * openEditor, which pushes a TemplateEditorScreen whose save action calls InvoiceTemplateBook. A
 * delete first asks for confirmation and reports failure in a message bar.
 */
#include "screens/invoice_templates/invoice_template_screen.h"

#include "core/ui/left_out_note.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "providers/invoice_template_book.h"
#include "providers/invoice_template_providers.h"
#include "providers/provider_scope.h"
#include "screens/invoice_templates/template_card.h"
#include "screens/invoice_templates/template_editor_screen.h"
#include "core/ui/material_icon.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor& mutedGrey = AppTheme::active().accents.captionInk;
const QColor& destructiveRed = AppTheme::active().accents.danger;

} // namespace

InvoiceTemplateScreen::InvoiceTemplateScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName(QStringLiteral("invoiceTemplateScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(QStringLiteral("Invoice Templates"), this);
    auto* add = new QToolButton;
    add->setObjectName(QStringLiteral("newTemplateButton"));
    add->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 24, &ThemeData::topBarForeground));
    add->setIconSize(QSize(24, 24));
    add->setAutoRaise(true);
    add->setToolTip(QStringLiteral("New template"));
    add->setAccessibleName(QStringLiteral("New template"));
    add->setCursor(Qt::PointingHandCursor);
    // Both this top-bar button and the empty page's Create button run createNew.
    connect(add, &QToolButton::clicked, this, &InvoiceTemplateScreen::createNew);
    bar->addAction(add);
    layout->addWidget(bar);
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    // The page order matters: the empty page is added first (index 0) and the list second (index
    // 1), and showTemplates switches between them by those indexes.
    faces = new QStackedWidget;
    auto* empty = new QWidget(faces);
    empty->setObjectName(QStringLiteral("templatesEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("receipt"), MaterialIcon::Variant::Outlined, 64, mutedGrey,
                                         devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto* emptyText = new QLabel(QStringLiteral("No templates yet"), empty);
    emptyText->setObjectName(QStringLiteral("templatesEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setProperty("role", "secondaryText");
    emptyText->setStyleSheet(QStringLiteral("font-size: 16px;"));
    emptyColumn->addWidget(emptyText);
    emptyColumn->addSpacing(12);
    auto* create = new QPushButton(QStringLiteral("Create Template"), empty);
    create->setObjectName(QStringLiteral("createTemplateButton"));
    create->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onPrimary));
    connect(create, &QPushButton::clicked, this, &InvoiceTemplateScreen::createNew);
    emptyColumn->addWidget(create, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    faces->addWidget(empty);

    auto* scroll = new QScrollArea(faces);
    scroll->setObjectName(QStringLiteral("templateList"));
    scroll->setAccessibleName(QStringLiteral("Invoice templates"));
    // A resizable scroll widget makes the host track the viewport width, so the cards stretch to
    // the full width and only scroll vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget;
    cards = new QVBoxLayout(host);
    cards->setContentsMargins(16, 16, 16, 16);
    cards->setSpacing(10);
    scroll->setWidget(host);
    faces->addWidget(scroll);

    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("templatesArea"));
    layout->addWidget(area, 1);

    auto& templates = scope.extension<InvoiceTemplateProviders>().invoiceTemplatesProvider();
    templatesObserver = templates.observe(this, [this] { showTemplates(); });
    // This direct call shows the provider's current state at once, before any change notifies the
    // observer.
    showTemplates();
}

InvoiceTemplateScreen::~InvoiceTemplateScreen() = default;

void InvoiceTemplateScreen::showTemplates()
{
    const auto& state = scope.extension<InvoiceTemplateProviders>().invoiceTemplatesProvider().state();
    if (!area->follow(state))
        return;
    // Only readable templates become cards. The unreadable ones only add to the left-out count.
    const UnreadableRows::Shown<InvoiceTemplate> shown = UnreadableRows::split(*state.value);
    leftOut->setCount(shown.leftOut);
    rebuildCards(shown.rows);
    faces->setCurrentIndex(shown.rows.isEmpty() ? 0 : 1);
}

void InvoiceTemplateScreen::rebuildCards(const QList<InvoiceTemplate>& templates)
{
    // A shop keeps a handful of templates: one card widget each.
    while (QLayoutItem* item = cards->takeAt(0)) {
        // deleteLater defers destruction to the event loop, so a card whose signal is still being
        // handled is not destroyed under it. hide removes the card from view in the meantime.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        // Deleting the layout item frees only the item itself; its widget is left to deleteLater.
        // The stretch from the previous rebuild, which has no widget, is freed here too.
        delete item;
    }
    for (const InvoiceTemplate& t : templates) {
        auto* card = new TemplateCard(t, cards->parentWidget());
        connect(card, &TemplateCard::editRequested, this, [this](const InvoiceTemplate& chosen) { openEditor(chosen); });
        connect(card, &TemplateCard::deleteRequested, this, &InvoiceTemplateScreen::confirmDelete);
        cards->addWidget(card);
    }
    // The trailing stretch keeps the cards packed at the top when they don't fill the view.
    cards->addStretch(1);
}

void InvoiceTemplateScreen::createNew()
{
    // The book supplies a fresh template, and isNew is passed so the save action creates the
    // template instead of updating one.
    openEditor(scope.extension<InvoiceTemplateBook>().newTemplate(), true);
}

TemplateEditorScreen* InvoiceTemplateScreen::openEditor(const InvoiceTemplate& invoiceTemplate, bool isNew)
{
    InvoiceTemplateBook& book = scope.extension<InvoiceTemplateBook>();
    // The action captures the book by reference, so the book must outlive the editor that holds
    // it. isNew is captured by value and passed on to every save.
    auto saveAction = [&book, isNew](const InvoiceTemplate& edited, const InvoiceTemplateEntry& entry) {
        return book.save(edited, entry, isNew);
    };
    auto* editor = new TemplateEditorScreen(navigator, invoiceTemplate, isNew, saveAction, scope.clock());
    navigator.push(editor, this);
    // Giving the pushed editor focus sends keyboard input to it straight away.
    editor->setFocus();
    return editor;
}

void InvoiceTemplateScreen::confirmDelete(const InvoiceTemplate& invoiceTemplate)
{
    const QString text = QStringLiteral("Delete \"%1\"?").arg(invoiceTemplate.name);
    ConfirmDialog::ask(this, QStringLiteral("Delete Template"), text, QStringLiteral("Delete"), destructiveRed,
                       [this, id = invoiceTemplate.id](bool yes) {
                           if (!yes)
                               return;
                           // Success needs no action here. Failure is logged and also shown in a
                           // message bar on this screen.
                           whenReady(
                               this, scope.extension<InvoiceTemplateBook>().remove(id), [] {},
                               [this](const QString& error) {
                                   qWarning().noquote() << "Delete failed:" << error;
                                   MessageBar::show(this, QStringLiteral("Delete failed: ") + error);
                               });
                       });
}
