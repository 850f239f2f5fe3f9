#pragma once

#include "core/state/when_ready.h"
#include "data/models/app_transaction.h"
#include "data/models/customer_stats.h"
#include "ui/kit/party_contact_card.h"
#include "ui/kit/party_summary_box.h"
#include "ui/kit/party_transaction_list.h"
#include "providers/party_accounts.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Chip;
class FollowedRead;
class Navigator;
class PartyPaymentDialog;
class ProviderScope;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class TopBar;

// The frame of a party's page (a supplier's or a customer's): a title bar with the party's name,
// Refresh (and F5) and the edit action; while nothing has loaded a spinner, for a missing party
// or a failed load a centred text; else the money summary, the contact card and the page's
// buttons at the left, the filter chips over the transaction cards at the right. Every figure
// is read afresh by load(), which runs again after each commit that wrote the party or one of
// its documents (made here or anywhere else; while the page is hidden, once it is shown again);
// while a reload runs the page keeps showing what it had. Each chip has its own list of the
// party's transactions of its kind, read a page at a time, newest first; a load reads the first
// page of every chip's list, so that choosing a chip shows its cards at once.
class PartyDetailPage : public QWidget {
    Q_OBJECT
public:
    // A filter chip: its label and the kind of transactions it lets through (none: all).
    struct Filter {
        QString label;
        std::optional<TransactionType> type;
    };

    struct Look {
        QString summaryCaption;
        QColor gradientFrom;
        QColor gradientTo;
        PartyTransactionLook cards;
        QList<Filter> filters; // the first is chosen at the start
        QString editName;      // "Edit Supplier"
        QString emptyText;     // shown when the chip lets nothing through
    };

    PartyDetailPage(ProviderScope& scope, Navigator& navigator, QString partyId, Look look, QWidget* parent = nullptr);
    ~PartyDetailPage() override;

    const QString& partyId() const { return id_; }

    // Reads the party, its figures and its transactions again (all at once).
    virtual void load() = 0;
    bool isLoading() const { return loading_; }
    const std::optional<CustomerStats>& stats() const { return stats_; }

    // The cards of the chosen chip.
    PartyTransactionModel* shownModel() const { return models_.value(filter_); }
    int filterIndex() const { return filter_; }
    void setFilterIndex(int index);

    PartyPaymentDialog* paymentDialog() const;
    // "<Record> not found" or "Error: ..." while shown, else "".
    QString statusText() const;

signals:
    // Each finished load (for openers and tests that wait for the page).
    void loaded();

protected:
    // Starts the reads together (the party, its figures, the first rows of every chip's list)
    // and hands the party and its figures over once all have arrived; a newer load wins over
    // one that finishes late, and any failure shows "Error: <error>".
    template <typename Party>
    void readAll(QFuture<std::optional<Party>> party, QFuture<CustomerStats> stats,
                 std::function<void(const std::optional<Party>&, CustomerStats)> apply);

    // Shows the loaded party: its name in the title, the figures, the contact rows (none: no
    // card) and the chosen chip's transactions.
    void showParty(const QString& name, const QList<PartySummaryBox::Pill>& pills,
                   const QList<PartyContactCard::Row>& contact, CustomerStats stats);
    void showNotFound(const QString& text);

    // Reads the page again after each commit that wrote the party, one of its documents or the
    // lines of one its lists hold, made here or anywhere else; hidden, once shown again (see
    // followed_read.h).
    void followStored(PartyKind kind);

    // The row under the contact card that holds the page's buttons.
    QHBoxLayout* buttonRow() const { return buttons_; }
    PartyTransactionList* list() const { return list_; }
    ProviderScope& scope() const { return scope_; }
    Navigator& navigator() const { return navigator_; }

    // What a tap on a card does; by default a card with lines shows or folds them.
    virtual void cardTapped(int row);
    virtual void openEditor() = 0;

    // Opens the payment dialog; Record stores a COMPLETED PAYMENT of the party (no lines), which
    // the page and the dashboard figures show through the change feed. A failure shows
    // "Payment failed: <error>" and keeps the dialog.
    void openPaymentDialog(const QString& title, const QString& dueLabel, Money due, const QString& partyName,
                           PartyKind kind);

private:
    QWidget* buildContent(const Look& look);
    void showError(const QString& error);
    void showTransactions();
    void openItems(int row);
    // Reads every chip's list again (as many rows as it holds); `done` hears of each list once,
    // with its error or "".
    void readLists(std::function<void(const QString&)> done);

    ProviderScope& scope_;
    Navigator& navigator_;
    QString id_;
    QList<Filter> filters_;
    int filter_ = 0;
    int loadSerial_ = 0;
    bool loading_ = true;
    std::optional<CustomerStats> stats_;
    std::function<void(const QString&)> listRead_;
    FollowedRead* reads_ = nullptr;

    TopBar* bar_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QStackedWidget* faces_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    PartySummaryBox* summary_ = nullptr;
    PartyContactCard* contact_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QList<Chip*> chips_;
    QStackedWidget* listFaces_ = nullptr;
    QList<PartyTransactionModel*> models_; // one per chip
    PartyTransactionList* list_ = nullptr;
    QPointer<PartyPaymentDialog> paymentDialog_;

    void beginLoad();
    bool isLatest(int serial) const { return serial == loadSerial_; }
    int serial() const { return loadSerial_; }
    void finishLoad(const QString& error);
};

template <typename Party>
void PartyDetailPage::readAll(QFuture<std::optional<Party>> party, QFuture<CustomerStats> stats,
                              std::function<void(const std::optional<Party>&, CustomerStats)> apply)
{
    struct Results {
        std::optional<Party> party;
        CustomerStats stats;
        QString error;
        int pending = 0;
    };
    beginLoad();
    const int mine = serial();
    auto results = std::make_shared<Results>();
    results->pending = 2 + int(models_.size());
    auto finishOne = [this, results, mine, apply = std::move(apply)] {
        if (--results->pending > 0 || !isLatest(mine))
            return;
        if (results->error.isEmpty())
            apply(results->party, results->stats);
        finishLoad(results->error);
    };
    auto arrived = [results, finishOne](const QString& error) {
        if (!error.isEmpty() && results->error.isEmpty())
            results->error = error;
        finishOne();
    };
    whenReady(
        this, party,
        [results, arrived](const std::optional<Party>& value) {
            results->party = value;
            arrived(QString());
        },
        arrived);
    whenReady(
        this, stats,
        [results, arrived](const CustomerStats& value) {
            results->stats = value;
            arrived(QString());
        },
        arrived);
    readLists(arrived);
}
