/*
 * Builds a card of notes: a heading, an entry field one to three lines high with an Add button
 * that gives way to a spinner while a note is stored, and a list below that starts as a loading
 * spinner. Callers replace that list with showComments once notes arrive, or call showLoading
 * again. Both first delete every widget in the list and clear the texts that shownComments
 * reports. Add passes the trimmed text to the callback given at construction and waits on the
 * future it returns. On success the field is cleared; on failure the text stays and the error is
 * shown.
 */
#include "core/ui/comments_section.h"

#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/async_view.h"
#include "core/ui/message_bar.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The caption grey for hints and times: the surface-variant ink in a dark theme, the caption ink
// in a light one.
QColor secondaryGrey()
{
    const ThemeData& theme = AppTheme::active();
    return theme.dark ? theme.colors.onSurfaceVariant : theme.accents.captionInk;
}

} // namespace

CommentsSection::CommentsSection(const QString& hint, Add add, QWidget* parent)
    : Card(parent)
    , addComment(std::move(add))
{
    setObjectName(QStringLiteral("commentsSection"));
    setAccessibleName(QStringLiteral("Comments / Notes"));
    setProperty("density", "compact"); // a dense field
    contentLayout()->setContentsMargins(12, 12, 12, 12);
    contentLayout()->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("Comments / Notes"), this);
    heading->setStyleSheet(QStringLiteral("QLabel { font-weight: 700; }"));
    contentLayout()->addWidget(heading);
    contentLayout()->addSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    field_ = new QPlainTextEdit(this);
    field_->setObjectName(QStringLiteral("commentField"));
    field_->setAccessibleName(hint);
    field_->setPlaceholderText(hint);
    field_->setTabChangesFocus(true);
    field_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Any change to the text, whether typed or made by clear(), fits the field's height again.
    connect(field_->document(), &QTextDocument::contentsChanged, this, &CommentsSection::fitField);
    row->addWidget(field_, 1, Qt::AlignTop);
    add_ = new QPushButton(QStringLiteral("Add"), this);
    add_->setObjectName(QStringLiteral("addCommentButton"));
    connect(add_, &QPushButton::clicked, this, &CommentsSection::submit);
    row->addWidget(add_, 0, Qt::AlignTop);
    spinner = new Spinner(this, 24);
    spinner->setObjectName(QStringLiteral("commentSpinner"));
    spinner->hide();
    row->addWidget(spinner, 0, Qt::AlignTop);
    contentLayout()->addLayout(row);
    contentLayout()->addSpacing(12);

    list = new QWidget(this);
    listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    contentLayout()->addWidget(list);
    // Fitted once here so the empty field starts one line high, before any text change.
    fitField();
    showLoading();
}

QString CommentsSection::timeText(const QDateTime& time)
{
    // A fixed US English locale keeps month names and the AM/PM marker in English whatever the
    // system locale is; the time itself is shown in local time.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

void CommentsSection::fitField()
{
    // One line high, growing with the text to three.
    const int wanted = int(field_->document()->documentLayout()->documentSize().height());
    const int lines = std::clamp(wanted, 1, 3);
    field_->setVerticalScrollBarPolicy(wanted > 3 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The compact style's padding (4 + 4) and border (1 + 1) around the document's margins.
    const int frame = int(field_->document()->documentMargin() * 2) + 10;
    // For example, with line spacing 16 and a document margin of 4: 16 × 3 + (8 + 10) + 4 = 70 px
    // for three lines.
    field_->setFixedHeight(field_->fontMetrics().lineSpacing() * lines + frame + 4);
}

void CommentsSection::showLoading()
{
    // Each item is taken out and its widget deleted, so old spinners or comment boxes don't stay
    // hidden in the list.
    while (QLayoutItem* item = listColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    shown.clear();
    auto* wait = new Spinner(list);
    wait->setObjectName(QStringLiteral("commentsLoading"));
    listColumn->addWidget(wait, 0, Qt::AlignHCenter);
}

void CommentsSection::showComments(const QList<Comment>& comments)
{
    while (QLayoutItem* item = listColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    shown.clear();
    const QColor grey = secondaryGrey();
    if (comments.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No comments yet. Add your first note above."), list);
        none->setObjectName(QStringLiteral("noCommentsText"));
        none->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(grey.name()));
        listColumn->addWidget(none);
        return;
    }
    const ThemeData& theme = AppTheme::active();
    QColor boxFill = theme.colors.surfaceContainerHighest.isValid() ? theme.colors.surfaceContainerHighest
                                                                    : theme.colors.surface;
    // Themes without surfaceContainerHighest fall back to surface. Alpha 120 of 255 lets the card
    // show through, and name(HexArgb) below carries that alpha into the style sheet, which plain
    // name() would drop.
    boxFill.setAlpha(120);
    for (const Comment& c : comments) {
        auto* box = new QFrame(list);
        box->setObjectName(QStringLiteral("commentBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("QFrame#commentBox { background: %1; border-radius: 10px; }")
                               .arg(boxFill.name(QColor::HexArgb)));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(4);
        auto* text = new QLabel(c.text, box);
        // Plain text, so a note that contains markup is shown literally.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
        auto* when = new QLabel(timeText(c.createdAt), box);
        when->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(grey.name()));
        column->addWidget(when);
        // A screen reader reads the note and its time as one item.
        box->setAccessibleName(c.text + QStringLiteral(", ") + when->text());
        listColumn->addWidget(box);
        // shown keeps the notes' texts in display order for shownComments.
        shown << c.text;
    }
}

QStringList CommentsSection::shownComments() const
{
    return shown;
}

void CommentsSection::setBusy(bool on)
{
    busy = on;
    add_->setVisible(!on);
    spinner->setVisible(on);
}

void CommentsSection::submit()
{
    // Ignores Add, including a second click, while a note is still being stored.
    if (busy)
        return;
    const QString text = field_->toPlainText().trimmed();
    if (text.isEmpty())
        return;
    setBusy(true);
    QFuture<void> stored;
    // An add that throws at once is turned into a failed future, so it reaches the same error
    // handler as one that fails later.
    try {
        stored = addComment(text);
    } catch (...) {
        stored = failedFuture<void>(std::current_exception());
    }
    whenReady(
        this, stored,
        [this] {
            // The field is cleared only after the store succeeds; on failure the text stays so it
            // can be tried again.
            field_->clear();
            setBusy(false);
        },
        [this](const QString& error) {
            setBusy(false);
            MessageBar::show(this, QStringLiteral("Add comment failed: ") + error);
            field_->setFocus();
        });
}
