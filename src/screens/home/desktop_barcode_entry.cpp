/*
 * Builds the counter's code entry as a three-page stack (a spinner, a load-failure message, and
 * the field with its add button and error line) and switches between them as the product list
 * loads. Enter in the field and the add button both hand the trimmed text to the AddCode
 * operation. Its result decides whether the field clears, shows an error with the text selected,
 * or keeps the text as typed. A focus request made before the field page shows is remembered in
 * focusWanted_ and honoured by showReady.
 */
#include "screens/home/desktop_barcode_entry.h"

#include "ui/theme/app_theme.h"
#include "screens/home/counter_style.h"
#include "screens/home/counter_widgets.h"
#include "ui/kit/material_icon.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

DesktopBarcodeEntry::DesktopBarcodeEntry(AddCode addCode, QWidget* parent)
    : QWidget(parent)
    , addCode_(std::move(addCode))
{
    setObjectName(QStringLiteral("barcodeEntry"));
    const ThemeData& theme = AppTheme::active();

    // Pages are added in a fixed order: spinner 0, failure message 1, content 2. showLoading,
    // showFailed, showReady, focusField and takeTypedKey all select or test those indexes, so a
    // page inserted ahead of them shifts what each one shows.
    pages_ = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    pages_->addWidget(makeCentredSpinner(pages_));
    pages_->addWidget(makeCentredMessage(QStringLiteral("Could not load products"), QStringLiteral("barcodeEntryError"),
                                         theme.colors.onSurfaceVariant, pages_));

    auto* content = new QWidget(pages_);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    // The stretch here and the one after the error line centre the icon, prompt and field
    // vertically in the page.
    column->addStretch(1);

    auto* icon = new QLabel(content);
    MaterialIcon::show(icon, QStringLiteral("qr_code_scanner"), MaterialIcon::Variant::Outlined, 64,
                       &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);

    auto* prompt = new QLabel(QStringLiteral("Enter barcode or product name"), content);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFont(theme.font(TextStyle::BodyMedium));
    prompt->setProperty("role", "secondaryText");
    prompt->setWordWrap(true);
    column->addWidget(prompt);
    column->addSpacing(8);

    field_ = new QLineEdit(content);
    field_->setObjectName(QStringLiteral("barcodeField"));
    field_->setPlaceholderText(QStringLiteral("Barcode / product name"));
    field_->setAccessibleName(QStringLiteral("Barcode / product name"));
    field_->setClearButtonEnabled(false);

    addButton_ = new QToolButton(content);
    addButton_->setObjectName(QStringLiteral("barcodeAddButton"));
    addButton_->setAccessibleName(QStringLiteral("Add to cart"));
    addButton_->setToolTip(QStringLiteral("Add to cart"));
    addButton_->setIcon(MaterialIcon::icon(QStringLiteral("add_shopping_cart"), MaterialIcon::Variant::Outlined, 22, &ThemeData::primaryInk));
    addButton_->setIconSize(QSize(22, 22));
    addButton_->setAutoRaise(true);
    addButton_->setCursor(Qt::PointingHandCursor);

    auto* fieldRow = new QHBoxLayout();
    fieldRow->setSpacing(4);
    fieldRow->addWidget(field_, 1);
    fieldRow->addWidget(addButton_);
    column->addLayout(fieldRow);

    error_ = new QLabel(content);
    error_->setObjectName(QStringLiteral("barcodeErrorLine"));
    error_->setWordWrap(true);
    error_->setFont(theme.font(TextStyle::BodySmall));
    // The error line's colour is given as a function of the theme, taken from its errorInk.
    AppTheme::followSheet(error_, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.errorInk.name()); });
    error_->setVisible(false);
    column->addWidget(error_);
    column->addStretch(1);
    pages_->addWidget(content);

    // Enter, which a USB scanner sends after each code, and the button both go through submit.
    connect(field_, &QLineEdit::returnPressed, this, &DesktopBarcodeEntry::submit);
    connect(addButton_, &QToolButton::clicked, this, &DesktopBarcodeEntry::submit);
    // The entry starts on the spinner until its owner reports the product list's state.
    showLoading();
}

void DesktopBarcodeEntry::showLoading()
{
    pages_->setCurrentIndex(0);
}

void DesktopBarcodeEntry::showFailed()
{
    pages_->setCurrentIndex(1);
}

void DesktopBarcodeEntry::showReady()
{
    // Read before switching pages: when the field was already showing and focused, a repeated
    // showReady (a reload of the list) gives it the focus back and reselects its text.
    const bool hadFocus = pages_->currentIndex() == 2 && field_->hasFocus();
    pages_->setCurrentIndex(2);
    const bool wanted = hadFocus || focusWanted_;
    // The remembered request is spent here whether or not the focus can be given now.
    focusWanted_ = false;
    // A list that loads while another page is shown takes no focus there: the counter takes it
    // when it shows again.
    if (wanted && isVisible())
        focusField();
}

void DesktopBarcodeEntry::focusField()
{
    // Before the list loads the field is hidden, so the request is kept until showReady puts page
    // 2 up.
    if (pages_->currentIndex() != 2) {
        focusWanted_ = true;
        return;
    }
    field_->setFocus(Qt::OtherFocusReason);
    // A code left in the field (one that found nothing) is replaced by the next scan, not
    // joined to it: leaving the field dropped its selection.
    field_->selectAll();
}

void DesktopBarcodeEntry::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    focusField();
}

bool DesktopBarcodeEntry::takeTypedKey(const QKeyEvent* event)
{
    const QString text = event->text();
    // Only while the field page shows. Empty text, a space and control characters such as Enter or
    // Tab are not taken, so they stay with the widget that had the focus.
    if (pages_->currentIndex() != 2 || text.isEmpty() || text == QStringLiteral(" ") || !text.at(0).isPrint())
        return false;
    field_->setFocus(Qt::OtherFocusReason);
    // The event arrives const, so a copy with the same key, modifiers, text, repeat flag and count
    // is sent to the field, which types the character as if it had received the key itself.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), text, event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(field_, &copy);
    return true;
}

QString DesktopBarcodeEntry::errorText() const
{
    // A hidden line reads as no error, whatever text it last held.
    return error_->isVisible() ? error_->text() : QString();
}

void DesktopBarcodeEntry::submit()
{
    // Spaces around the code are dropped; blank input does nothing and leaves any earlier error
    // showing.
    const QString code = field_->text().trimmed();
    if (code.isEmpty())
        return;
    const CounterCodeResult result = addCode_(code);
    if (!result.error.isEmpty()) {
        setError(result.error);
        // The code stays to be read, selected: a scanner does not wait for the field to be
        // cleared, so the next code's first key replaces it instead of joining it.
        field_->selectAll();
        return;
    }
    // Neither added nor an error: the text and the error line stay as they are.
    if (!result.added)
        return;
    // Only a code that was added clears the field and hides the error line.
    field_->clear();
    setError({});
}

void DesktopBarcodeEntry::setError(const QString& text)
{
    // Empty text hides the line and takes the error mark off the field; any other text shows both.
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
    AppTheme::setError(field_, !text.isEmpty());
}
