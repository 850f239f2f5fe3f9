#pragma once

#include "core/utils/money.h"

#include <QWidget>

class AsyncView;
class Card;
class PageBar;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame of invoice and quotation detail: a top bar with Back (and Escape) over a centred
// spinner until the first read, "Error: <error>" when a read fails, else the scrolling page.
class TransactionDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit TransactionDetailPage(QWidget* parent = nullptr);

    PageBar* bar() const { return bar_; }
    bool isShowingContent() const;
    QString errorText() const;

protected:
    void showLoading();
    void showError(const QString& error);
    // Replaces the page's body; the frame takes ownership and keeps the scroll position.
    void showContent(QWidget* body);
    // Replaces the row under the scrolling body that stays in view (the page's main actions);
    // null removes it. The frame takes ownership.
    void setFooter(QWidget* footer);

private:
    PageBar* bar_ = nullptr;
    AsyncView* view_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QVBoxLayout* footerHolder_ = nullptr;
};

// Display pieces of the detail pages.
namespace DetailWidgets {

// A card with a title in the given style (weight 600), its body below.
Card* titledCard(const QString& title, bool small, QWidget* parent);
// A pill: the text at size 12 weight 600 in `text` colour on `fill`, with an optional border.
QLabel* pill(const QString& text, const QColor& textColor, const QColor& fill, const QColor& border,
             QWidget* parent);
// An icon of size 16 in grey, 8 pixels, the text.
QWidget* infoRow(const QString& icon, const QString& text, QWidget* parent);
// Label at the left, the amount at the right, in `color` (dark indigo when invalid).
QWidget* amountRow(const QString& label, Money amount, bool bold, const QColor& color, QWidget* parent,
                   const QString& objectName);
// The same with the amount as shown ("Unreadable" for one that cannot be read).
QWidget* amountRow(const QString& label, const QString& amount, bool bold, const QColor& color, QWidget* parent,
                   const QString& objectName);
// A label in the theme's text style, with optional weight.
QLabel* text(const QString& text, int style, QWidget* parent, int weight = -1);

} // namespace DetailWidgets
