/*
 * Puts a CustomerPickList in a modal dialog, sizes its list against the parent window, and records
 * the first pick before accepting. pick() creates the dialog and makes it delete itself on close.
 * When it finishes, pick() hands the recorded pick to the callback, but only if there is one and
 * the parent still exists.
 */
#include "ui/kit/customer_pick_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/customer_pick_list.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

CustomerPickDialog::CustomerPickDialog(const CustomerPickConfig& config, const QList<Customer>& customers,
                                       std::optional<QString> chosenId, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("customerDialog"));
    setWindowTitle(QStringLiteral("Select Customer"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("Select Customer"), this);
    title->setProperty("role", QStringLiteral("dialogTitle"));
    title->setFont(AppTheme::active().font(TextStyle::TitleLarge));

    body_ = new CustomerPickList(config, customers, std::move(chosenId), this);
    QListView* list = body_->list();
    const QWidget* window = parent ? parent->window() : nullptr;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The reference height is the parent's window height, else the primary screen's available
    // height, else 800 when there is no screen.
    const int windowHeight = window ? window->height() : (screen ? screen->availableGeometry().height() : 800);
    // The list may take 45% of that height but never less than 120. A 600px window gives 270; a
    // 200px window gives 90, raised to 120.
    list->setMaximumHeight(std::max(120, int(windowHeight * 0.45)));
    // The minimum is 160 unless the maximum is smaller, so the minimum never exceeds the maximum.
    list->setMinimumHeight(std::min(list->maximumHeight(), 160));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(body_);
    // The width is fixed at 420, and the height comes from the layout's hint once the list limits
    // above are set.
    resize(420, sizeHint().height());

    connect(body_, &CustomerPickList::picked, this, [this](const CustomerPick& pick) {
        // Only the first pick counts, so a second pick arriving before the dialog closes cannot
        // replace the selection or accept twice.
        if (selection_)
            return;
        selection_ = pick;
        accept();
    });
    body_->searchField()->setFocus();
}

CustomerPickDialog* CustomerPickDialog::pick(QWidget* parent, const CustomerPickConfig& config,
                                             const QList<Customer>& customers, std::optional<QString> chosenId, Done done)
{
    auto* dialog = new CustomerPickDialog(config, customers, std::move(chosenId), parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(parent);
    connect(dialog, &QDialog::finished, dialog, [dialog, guard, done = std::move(done)] {
        // Copied first: done may rebuild what holds the picker's parent.
        const std::optional<CustomerPick> picked = dialog->selection_;
        if (guard && picked)
            done(*picked);
    });
    dialog->open();
    // The focus is set again after open(), so the search field holds it once the dialog is shown.
    dialog->body_->searchField()->setFocus();
    return dialog;
}
