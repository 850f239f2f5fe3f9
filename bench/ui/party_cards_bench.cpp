// The party pages' transaction cards over a list of 10,000 purchases of three lines, read a page
// at a time from memory: from the first page's arrival to the first screen painted, laying out
// the most cards the model holds (its window), and painting after one page of scrolling.
// (Runs in kestova_ui_bench; needs no database.)

#include "ui/kit/party_transaction_list.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QList<AppTransaction> purchases(int count)
{
    QList<AppTransaction> list;
    list.reserve(count);
    const QDateTime start(QDate(2025, 1, 1), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        AppTransaction t;
        t.id = QString::number(i);
        t.type = i % 7 ? TransactionType::purchase : TransactionType::payment;
        t.invoiceNumber = QStringLiteral("INV-25-%1").arg(i, 5, 10, QLatin1Char('0'));
        t.totalAmount = 500 + i % 300;
        t.paidAmount = i % 3 ? t.totalAmount : 200;
        t.createdAt = start.addSecs(-i * 600);
        if (t.type == TransactionType::purchase) {
            for (int l = 0; l < 3; ++l) {
                TransactionItem item;
                item.productName = QStringLiteral("Product %1").arg(l);
                item.quantity = 2;
                item.total = t.totalAmount / 3;
                t.items.append(item);
            }
        }
        list.append(t);
    }
    return list;
}

// Pages of the list as the repository gives them: the key's rowid is the row's place in the list.
TransactionPageModel::Fetch pagesOf(QList<AppTransaction> all)
{
    return [all = std::move(all)](const TransactionPageModel::Request& request) {
        const qsizetype size = all.size();
        qsizetype begin = 0;
        qsizetype end = std::min<qsizetype>(size, request.limit);
        if (request.from) {
            const qsizetype at = qsizetype(request.from->rowid);
            if (request.side == PageSide::newerThan) {
                end = at;
                begin = std::max<qsizetype>(0, at - request.limit);
            } else {
                begin = request.side == PageSide::olderThan ? at + 1 : at;
                end = std::min<qsizetype>(size, begin + request.limit);
            }
        }
        TransactionPage page;
        page.rows = all.mid(begin, end - begin);
        for (qsizetype i = begin; i < end; ++i)
            page.keys.append({QString(), qint64(i)});
        page.more = request.from && request.side == PageSide::newerThan ? begin > 0 : end < size;
        return QtFuture::makeReadyFuture(page);
    };
}

void settle(PartyTransactionModel& model)
{
    while (model.status() == TransactionPageModel::Status::Loading || model.isFetching())
        QCoreApplication::processEvents();
}

PartyTransactionLook look()
{
    PartyTransactionLook look;
    look.color = [](TransactionType type) {
        return type == TransactionType::purchase ? QColor(0xC6, 0x28, 0x28) : QColor(0x2E, 0x7D, 0x32);
    };
    look.icon = [](TransactionType type) {
        return type == TransactionType::purchase ? QStringLiteral("shopping_cart") : QStringLiteral("credit_card");
    };
    look.balance = [](const AppTransaction& t) {
        return t.type == TransactionType::purchase ? t.totalAmount - t.paidAmount : 0.0;
    };
    return look;
}

// Loads the model's whole window and waits until the list has laid out every batch, as after the
// first moments on screen.
void fillWindow(PartyTransactionModel& model, PartyTransactionList& list)
{
    model.reload();
    settle(model);
    while (model.rowCount() < model.windowSize()) {
        model.fetchMore({});
        settle(model);
    }
    while (list.verticalScrollBar()->maximum() < model.windowSize() * 70)
        QCoreApplication::processEvents();
}

void paint(PartyTransactionList& list)
{
    QImage image(list.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    list.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// From the first page asked for to the first screen of cards.
void BM_PartyCardsOpen(benchmark::State& state)
{
    const QList<AppTransaction> loaded = purchases(10'000);
    for (auto _ : state) {
        state.PauseTiming();
        auto* model = new PartyTransactionModel(look(), pagesOf(loaded));
        PartyTransactionList list(model);
        model->setParent(&list);
        list.resize(640, 540);
        list.show();
        state.ResumeTiming();
        model->reload();
        settle(*model);
        list.doItemsLayout();
        paint(list);
    }
}

// Pages read until the model holds its whole window, and every card of it laid out.
void BM_PartyCardsLayoutWindow(benchmark::State& state)
{
    const QList<AppTransaction> loaded = purchases(10'000);
    for (auto _ : state) {
        state.PauseTiming();
        auto* model = new PartyTransactionModel(look(), pagesOf(loaded));
        PartyTransactionList list(model);
        model->setParent(&list);
        list.resize(640, 540);
        list.show();
        state.ResumeTiming();
        fillWindow(*model, list);
    }
}

// One page down and the screen painted again.
void BM_PartyCardsScroll(benchmark::State& state)
{
    auto* model = new PartyTransactionModel(look(), pagesOf(purchases(10'000)));
    PartyTransactionList list(model);
    model->setParent(&list);
    list.resize(640, 540);
    list.show();
    fillWindow(*model, list);
    paint(list);
    QScrollBar* bar = list.verticalScrollBar();
    if (qEnvironmentVariableIsSet("KESTOVA_BENCH_SHOT")) {
        QImage image(list.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        list.render(&image);
        image.save(qEnvironmentVariable("KESTOVA_BENCH_SHOT"));
        std::printf("scroll maximum %d\n", bar->maximum());
    }
    for (auto _ : state) {
        bar->setValue(bar->value() + 540 > bar->maximum() ? 0 : bar->value() + 540);
        paint(list);
    }
}

} // namespace

BENCHMARK(BM_PartyCardsOpen)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartyCardsLayoutWindow)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartyCardsScroll)->Repetitions(5)->Unit(benchmark::kMillisecond);
