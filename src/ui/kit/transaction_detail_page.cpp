/*
 * Builds the frame that the detail pages fill: a top bar over an asynchronous view whose content
 * is a scroll area with a footer holder under it, plus the helpers that make the labels, pills and
 * rows those pages put in their body. Subclasses drive the frame through showLoading, showError
 * and showContent, which pass the state on to the view. showContent and setFooter swap the scroll
 * area's widget or the footer's widgets and schedule the old ones for deletion. The helpers hand
 * their colours to AppTheme::followSheet, so each style sheet is rebuilt from the theme in force.
 */
#include "ui/kit/transaction_detail_page.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card.h"
#include "ui/kit/page_bar.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "ui/kit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Formats a colour as a CSS rgba() value with alpha as a fraction to two places, so a colour with
// alphaF 0.5 ends in ", 0.50)"; QColor::name() in its default form drops the alpha.
QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alphaF(), 0, 'f', 2);
}

} // namespace

TransactionDetailPage::TransactionDetailPage(QWidget* parent)
    : QWidget(parent)
{
    // Zero margins and spacing let the bar and the view meet edge to edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new PageBar(QString(), this);
    layout->addWidget(bar_);

    view_ = new AsyncView(this);
    view_->setObjectName(QStringLiteral("detailView"));
    // The page stacks the scroller over the footer holder, so only the body scrolls and the footer
    // stays in view; the scroller's stretch of 1 gives it all the spare height.
    auto* page = new QWidget(view_);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    scroller_ = new QScrollArea(page);
    scroller_->setObjectName(QStringLiteral("detailScroller"));
    scroller_->setWidgetResizable(true);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    pageLayout->addWidget(scroller_, 1);
    // The holder starts empty, and setFooter fills it.
    footerHolder_ = new QVBoxLayout;
    footerHolder_->setContentsMargins(0, 0, 0, 0);
    pageLayout->addLayout(footerHolder_);
    view_->setContent(page);
    layout->addWidget(view_, 1);
    // StrongFocus lets the page itself take focus by click or Tab, so key presses reach it.
    setFocusPolicy(Qt::StrongFocus);
}

bool TransactionDetailPage::isShowingContent() const
{
    return view_->state() == AsyncView::State::Content;
}

QString TransactionDetailPage::errorText() const
{
    return view_->errorText();
}

void TransactionDetailPage::showLoading()
{
    view_->showLoading();
}

void TransactionDetailPage::showError(const QString& error)
{
    view_->showError(error);
}

void TransactionDetailPage::showContent(QWidget* body)
{
    // The position is read before the old body is taken out, so it can be set back on the new
    // body.
    const int scrolled = scroller_->verticalScrollBar()->value();
    QWidget* old = scroller_->takeWidget();
    body->setObjectName(QStringLiteral("detailBody"));
    scroller_->setWidget(body);
    if (old) {
        // The old body is hidden and unparented at once, so it stops painting and leaves the page;
        // deleteLater holds its deletion until control returns to the event loop.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    view_->showContent();
    // adjustSize sizes the new body now, so the scroll range covers it before the old value is set
    // back. With a value of 400 and a tall enough body the page comes back at 400; on a shorter
    // body the bar clamps the value to its maximum.
    body->adjustSize();
    scroller_->verticalScrollBar()->setValue(scrolled);
}

void TransactionDetailPage::setFooter(QWidget* footer)
{
    // Taking item 0 until null empties the holder whatever it held. Each layout item is deleted,
    // and its widget is retired the same way as an old body.
    while (QLayoutItem* item = footerHolder_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    // A null footer leaves the holder empty, which removes the row.
    if (footer) {
        footer->setObjectName(QStringLiteral("detailFooter"));
        footerHolder_->addWidget(footer);
    }
}

namespace DetailWidgets {

Card* titledCard(const QString& title, bool small, QWidget* parent)
{
    auto* card = new Card(parent);
    // small picks TitleSmall, otherwise TitleMedium; the title, in DemiBold, is the card's first
    // content widget.
    card->contentLayout()->addWidget(text(title, int(small ? TextStyle::TitleSmall : TextStyle::TitleMedium), card,
                                          QFont::DemiBold));
    return card;
}

QLabel* pill(const QString& label, const QColor& textColor, const QColor& fill, const QColor& border, QWidget* parent)
{
    auto* pill = new QLabel(label, parent);
    // The lambda captures the colours by value and runs against each theme, so readableInk matches
    // the ink to the fill again after a switch. An invalid border gives "none".
    AppTheme::followSheet(pill, [=](const ThemeData& theme) {
        return QStringLiteral("QLabel { color: %1; background: %2; border: %3; border-radius: 12px;"
                              " padding: 4px 10px; font-size: 12px; font-weight: 600; }")
            .arg(AppTheme::readableInk(theme, textColor, fill).name(), rgba(fill),
                 border.isValid() ? QStringLiteral("1px solid ") + rgba(border) : QStringLiteral("none"));
    });
    // The Fixed policy keeps the pill at the size of its text instead of stretching it across a
    // row.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

QWidget* infoRow(const QString& icon, const QString& label, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);
    auto* picture = new QLabel(row);
    // The icon is 16 px, outlined and tinted with the theme's secondaryText member.
    MaterialIcon::show(picture, icon, MaterialIcon::Variant::Outlined, 16, &ThemeData::secondaryText);
    layout->addWidget(picture);
    // A stretch of 1 gives the text the row's spare width.
    layout->addWidget(text(label, int(TextStyle::BodyMedium), row), 1);
    return row;
}

QWidget* amountRow(const QString& label, Money amount, bool bold, const QColor& color, QWidget* parent,
                   const QString& objectName)
{
    // Formats the Money with formatCurrency and hands the string to the other overload.
    return amountRow(label, formatCurrency(amount), bold, color, parent, objectName);
}

QWidget* amountRow(const QString& label, const QString& amount, bool bold, const QColor& color, QWidget* parent,
                   const QString& objectName)
{
    // Dark indigo vanishes on the dark theme's cards: the theme's emphasised amount instead.
    const auto shown = [color](const ThemeData& theme) {
        // Picks the colour for each theme: a valid colour is made readable on that theme, and an
        // invalid one falls back to emphasisAmount.
        return color.isValid() ? AppTheme::readableInk(theme, color) : theme.emphasisAmount;
    };
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* name = new QLabel(label, row);
    // A bold row gets a 15 px, 700 label and a 16 px, 700 value; any other row gets a 14 px, 400
    // label and a 14 px, 500 value.
    AppTheme::followSheet(name, [shown, bold](const ThemeData& theme) {
        return QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
            .arg(shown(theme).name())
            .arg(bold ? 15 : 14)
            .arg(bold ? 700 : 400);
    });
    auto* value = new QLabel(amount, row);
    // The value's name is built from the row's, so "total" gives "totalValue" and the value can be
    // found apart from the row.
    value->setObjectName(objectName + QStringLiteral("Value"));
    AppTheme::followSheet(value, [shown, bold](const ThemeData& theme) {
        return QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
            .arg(shown(theme).name())
            .arg(bold ? 16 : 14)
            .arg(bold ? 700 : 500);
    });
    layout->addWidget(name);
    // The stretch pushes the amount to the right edge.
    layout->addStretch(1);
    layout->addWidget(value);
    return row;
}

QLabel* text(const QString& label, int style, QWidget* parent, int weight)
{
    // Stored texts (names, notes) are wrapped whole: never more than some pages of one.
    auto* text = new QLabel(shownBlock(label), parent);
    // The style arrives as an int and is cast back to TextStyle. A weight above 0 overrides the
    // style's own weight, and the default of -1 keeps it.
    QFont font = AppTheme::active().font(TextStyle(style));
    if (weight > 0)
        font.setWeight(QFont::Weight(weight));
    text->setFont(font);
    return text;
}

} // namespace DetailWidgets
