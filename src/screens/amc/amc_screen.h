#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "data/models/amc_contract.h"

#include <QFuture>
#include <QWidget>
#include <optional>

class AmcBook;
class AmcListModel;
class AmcProviders;
class ListPageFrame;
class MinuteRefresh;
class Navigator;
class ProviderScope;

// The maintenance contracts page of the shell: every contract under "Active", "Expiring" and
// "All", searched by customer, product or number, each opening its detail screen. The page does
// the writing for the screens it opens, invalidating amcContractsProvider after each write.
class AmcScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { ActiveTab, ExpiringTab, AllTab };

    AmcScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

    void openDetail(const QString& contractId);
    // Settles once the editor has closed.
    QFuture<void> openEditor(std::optional<AmcContract> existing = std::nullopt);

    ListPageFrame* frame() const { return frame_; }
    AmcListModel* model() const { return model_; }

private:
    void showContracts();

    ProviderScope& scope;
    Navigator& navigator;
    AmcProviders& providers;
    AmcBook& book;
    Clock clock;
    ListPageFrame* frame_ = nullptr;
    AmcListModel* model_ = nullptr;
    MinuteRefresh* refresh = nullptr;
    Observer contractsObserver;
};
