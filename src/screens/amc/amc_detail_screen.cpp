#include "screens/amc/amc_detail_screen.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/detail_card.h"
#include "core/utils/formatters.h"
#include "providers/provider_scope.h"
#include "providers/amc_book.h"
#include "providers/amc_providers.h"
#include "providers/followed_read.h"
#include "ui/kit/material_icon.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString dayText(const QDateTime& time)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocalTime().date(), QStringLiteral("dd MMM yyyy"));
}

} // namespace

AmcDetailScreen::AmcDetailScreen(ProviderScope& scope, Navigator& navigator, QString contractId, Callbacks callbacks,
                                 QWidget* parent)
    : RecordDetailPage(QStringLiteral("Contract Details"), QStringLiteral("Contract not found"), parent)
    , navigator(navigator)
    , providers(scope.extension<AmcProviders>())
    , book(scope.extension<AmcBook>())
    , id(std::move(contractId))
    , callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("amcDetailScreen"));
    connect(this, &RecordDetailPage::editRequested, this, &AmcDetailScreen::edit);
    connect(this, &RecordDetailPage::deleteRequested, this, &AmcDetailScreen::confirmDelete);
    reads = book.followContract(this, id, [this] { reload(); });
    connect(this, &AmcDetailScreen::reloaded, reads, &FollowedRead::arrived);
    reload();
}

void AmcDetailScreen::reload()
{
    reads->began();
    load(book.contract(id), [this](const std::optional<AmcContract>& read) { show(read); });
}

void AmcDetailScreen::show(const std::optional<AmcContract>& read)
{
    contract_ = read;
    if (!read) {
        showNotFound();
        emit reloaded();
        return;
    }
    const AmcContract& c = *read;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);

    card = new DetailCard(140, body);
    card->setObjectName(QStringLiteral("contractDetails"));
    card->setAccessibleName(QStringLiteral("Contract Details"));
    // A value that could not be read shows as such, for the owner to mend in the editor.
    const auto shown = [&c](const char* column, const QString& text) {
        return UnreadableRows::marks(c, QLatin1String(column)) ? UnreadableText::value() : text;
    };
    card->addRow(QStringLiteral("Customer"), shown("customer_name", c.customerName));
    card->addRow(QStringLiteral("Product / Service"), shown("product_name", c.productName));
    if (!c.contractNumber.isEmpty())
        card->addRow(QStringLiteral("Contract #"), c.contractNumber);
    card->addRow(QStringLiteral("Start Date"), shown("start_date", dayText(c.startDate)));
    card->addRow(QStringLiteral("End Date"), shown("end_date", dayText(c.endDate)));
    card->addRow(QStringLiteral("Amount"), shown("amount", formatCurrency(c.amount)));
    card->addRow(QStringLiteral("Status"), toText(c.status).toUpper());
    card->addRow(QStringLiteral("Expiry Reminder"), QStringLiteral("%1 days before").arg(c.reminderDays));
    if (!c.notes.isEmpty())
        card->addRow(QStringLiteral("Notes"), c.notes);
    column->addWidget(card);
    column->addSpacing(16);

    statusButton_ = nullptr;
    if (c.status == AmcStatus::active && !c.isExpired(providers.clock())) {
        statusButton_ = new QPushButton(QStringLiteral("Mark as Cancelled"), body);
        statusButton_->setObjectName(QStringLiteral("markCancelledButton"));
        statusButton_->setProperty("variant", "outlined");
        statusButton_->setIcon(MaterialIcon::icon(QStringLiteral("close"), MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk));
        connect(statusButton_, &QPushButton::clicked, this, [this] { changeStatus(AmcStatus::cancelled); });
    } else if (c.status == AmcStatus::cancelled) {
        statusButton_ = new QPushButton(QStringLiteral("Reactivate"), body);
        statusButton_->setObjectName(QStringLiteral("reactivateButton"));
        statusButton_->setIcon(MaterialIcon::icon(QStringLiteral("restore"), MaterialIcon::Variant::Outlined, 18,
                                                  AppTheme::active().accents.onAccent));
        connect(statusButton_, &QPushButton::clicked, this, [this] { changeStatus(AmcStatus::active); });
    }
    if (statusButton_) {
        column->addWidget(statusButton_);
        column->addSpacing(8);
    }
    column->addSpacing(12);

    const QString contractId = c.id;
    comments_ = addComments(
        column, QStringLiteral("Add a note for this AMC contract"),
        [this, contractId](const QString& text) { return book.addComment(contractId, text); },
        book.comments(contractId));
    showBody(body);

    if (statusButton_)
        statusButton_->setFocus();
    else
        comments_->field()->setFocus();
    emit reloaded();
}

void AmcDetailScreen::changeStatus(AmcStatus status)
{
    if (busy || !contract_)
        return;
    busy = true;
    if (statusButton_)
        statusButton_->setEnabled(false);
    whenReady(
        this, callbacks.setStatus(contract_->id, status),
        [this] { busy = false; },
        [this](const QString& error) {
            if (statusButton_)
                statusButton_->setEnabled(true);
            failed(QStringLiteral("Status change"), error);
        });
}

void AmcDetailScreen::edit()
{
    editFresh(book.contract(id), callbacks.edit);
}

void AmcDetailScreen::confirmDelete()
{
    if (busy || !contract_)
        return;
    confirmRemove(navigator, QStringLiteral("Delete Contract"), [this] { return callbacks.remove(id); });
}
