#pragma once

#include "ui/kit/card.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class Spinner;

// The running notes of a record: a field and "Add" above the stored comments, newest first,
// each with its date and time. Storing is the owner's: add gets the trimmed text and its
// future tells when the comment is stored. A failure is shown in a message bar as
// "Add comment failed: <error>", with the text kept and "Add" back.
class CommentsSection : public Card {
    Q_OBJECT
public:
    struct Comment {
        QString text;
        QDateTime createdAt;
    };
    using Add = std::function<QFuture<void>(const QString& text)>;

    CommentsSection(const QString& hint, Add add, QWidget* parent = nullptr);

    void showLoading();
    // A failed load shows as no comments.
    void showComments(const QList<Comment>& comments);

    // "dd MMM yyyy, hh:mm AM".
    static QString timeText(const QDateTime& time);

    QPlainTextEdit* field() const { return field_; }
    QPushButton* addButton() const { return add_; }
    bool isBusy() const { return busy; }
    QStringList shownComments() const;

private:
    void submit();
    void setBusy(bool on);
    void fitField();

    Add addComment;
    QPlainTextEdit* field_ = nullptr;
    QPushButton* add_ = nullptr;
    Spinner* spinner = nullptr;
    QWidget* list = nullptr;
    QVBoxLayout* listColumn = nullptr;
    QStringList shown;
    bool busy = false;
};
