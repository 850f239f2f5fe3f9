/*
 * Builds a detail screen for one record: a top bar with Edit and Delete actions that only emit
 * signals, and below it an AsyncView. The AsyncView's content is a two-page stack holding a
 * centred not-found label and a scroll area for the record's body. Callers switch between
 * showLoading, showNotFound and showBody, and isNotFound is worked out from the view state and
 * whether a body is held. confirmRemove asks before deleting and uses busy to block a second run.
 * When the removal finishes, it pops the page from the navigator.
 */
#include "core/ui/record_detail_page.h"

#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/confirm_dialog.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/top_bar.h"
#include "core/ui/record_form.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Indices into the stack; they must follow the order in which the constructor adds the pages.
enum DetailPage { NotFoundPage, BodyPage };

} // namespace

RecordDetailPage::RecordDetailPage(const QString& title, const QString& notFoundText, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new TopBar(title, this);
    edit_ = RecordForm::barAction(QStringLiteral("editAction"), QStringLiteral("edit"), QStringLiteral("Edit"),
                   AppTheme::active().topBarForeground);
    delete_ = RecordForm::barAction(QStringLiteral("deleteAction"), QStringLiteral("delete"), QStringLiteral("Delete"),
                     AppTheme::active().accents.danger);
    connect(edit_, &QPushButton::clicked, this, &RecordDetailPage::editRequested);
    connect(delete_, &QPushButton::clicked, this, &RecordDetailPage::deleteRequested);
    bar_->addAction(edit_);
    bar_->addAction(delete_);
    layout->addWidget(bar_);

    view_ = new AsyncView(this);
    auto* pages = new QStackedWidget(view_);
    notFound_ = new QLabel(notFoundText, pages);
    notFound_->setObjectName(QStringLiteral("notFoundText"));
    notFound_->setAlignment(Qt::AlignCenter);
    pages->addWidget(notFound_);
    scroller_ = new QScrollArea(pages);
    scroller_->setObjectName(QStringLiteral("detailScroll"));
    scroller_->setAccessibleName(title);
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    pages->addWidget(scroller_);
    view_->setContent(pages);
    layout->addWidget(view_, 1);
    // A new page starts in the loading state, so isLoading is true until a caller shows content.
    showLoading();
}

bool RecordDetailPage::isLoading() const
{
    return view_->state() == AsyncView::State::Loading;
}

bool RecordDetailPage::isNotFound() const
{
    // Not found means content is shown with no body held; showNotFound clears body_ for this
    // reason.
    return view_->state() == AsyncView::State::Content && !body_;
}

void RecordDetailPage::showLoading()
{
    view_->showLoading();
}

void RecordDetailPage::showNotFound()
{
    // The scroll area gives up its old widget, which is deleted once control returns to the event
    // loop rather than at once.
    if (QWidget* old = scroller_->takeWidget())
        old->deleteLater();
    body_ = nullptr;
    static_cast<QStackedWidget*>(view_->content())->setCurrentIndex(NotFoundPage);
    view_->showContent();
}

void RecordDetailPage::showBody(QWidget* body)
{
    if (QWidget* old = scroller_->takeWidget())
        old->deleteLater();
    // body_ keeps the widget as given, while the scroll area holds the centred wrapper built
    // around it.
    body_ = body;
    // Keep the details readable on wide windows.
    scroller_->setWidget(RecordForm::centred(body));
    static_cast<QStackedWidget*>(view_->content())->setCurrentIndex(BodyPage);
    view_->showContent();
}

void RecordDetailPage::failed(const QString& operation, const QString& error)
{
    // Clearing busy lets the user try the delete again after an error.
    busy = false;
    MessageBar::show(this, operation + QStringLiteral(" failed: ") + error);
}

void RecordDetailPage::confirmRemove(Navigator& navigator, const QString& title,
                                     std::function<QFuture<void>()> remove)
{
    ConfirmDialog::ask(this, title, QStringLiteral("This action cannot be undone."), QStringLiteral("Delete"),
                       AppTheme::active().accents.danger, [this, &navigator, remove = std::move(remove)](bool yes) {
                           // A "no", or a delete already running, does nothing.
                           if (!yes || busy)
                               return;
                           busy = true;
                           whenReady(
                               this, remove(),
                               [this, &navigator] {
                                   busy = false;
                                   // navigator is captured by reference, so it must outlive the
                                   // pending removal; the page pops only if it is still the
                                   // current route, so a user who has moved on stays where they
                                   // are.
                                   if (navigator.currentRoute() == this)
                                       navigator.pop();
                               },
                               [this](const QString& error) { failed(QStringLiteral("Delete"), error); });
                       });
}

CommentsSection* RecordDetailPage::addCommentsSection(QVBoxLayout* column, const QString& hint,
                                                      CommentsSection::Add add)
{
    auto* section = new CommentsSection(hint, std::move(add), column->parentWidget());
    column->addWidget(section);
    // The stretch after the section keeps the column's content packed at the top.
    column->addStretch(1);
    return section;
}
