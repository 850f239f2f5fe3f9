#pragma once

#include "ui/kit/comments_section.h"
#include "ui/kit/detail_card.h"
#include "data/models/amc_comment.h"
#include "data/models/amc_contract.h"
#include "ui/kit/record_detail_page.h"

#include <QFuture>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>

class AmcBook;
class AmcProviders;
class FollowedRead;
class Navigator;
class ProviderScope;

// One maintenance contract: its details, "Mark as Cancelled" or "Reactivate", and its comments.
// It reads the contract and adds comments itself; the list page's callbacks do the rest of the
// writing. It loads afresh after each commit that wrote this contract or one of its comments,
// made from it or elsewhere; while hidden, once it is shown again.
class AmcDetailScreen : public RecordDetailPage {
    Q_OBJECT
public:
    struct Callbacks {
        // Settles when the editor it opens has closed.
        std::function<QFuture<void>(const AmcContract&)> edit;
        std::function<QFuture<void>(const QString& id)> remove;
        std::function<QFuture<void>(const QString& id, AmcStatus status)> setStatus;
    };

    AmcDetailScreen(ProviderScope& scope, Navigator& navigator, QString contractId, Callbacks callbacks,
                    QWidget* parent = nullptr);

    void reload();
    void edit();
    void confirmDelete();

    const std::optional<AmcContract>& contract() const { return contract_; }
    DetailCard* detailCard() const { return card; }
    CommentsSection* comments() const { return comments_; }
    QPushButton* statusButton() const { return statusButton_; }

signals:
    void reloaded();

private:
    void show(const std::optional<AmcContract>& contract);
    void changeStatus(AmcStatus status);

    Navigator& navigator;
    AmcProviders& providers;
    AmcBook& book;
    FollowedRead* reads = nullptr;
    QString id;
    Callbacks callbacks;
    std::optional<AmcContract> contract_;
    QPointer<DetailCard> card;
    QPointer<CommentsSection> comments_;
    QPointer<QPushButton> statusButton_;
};
