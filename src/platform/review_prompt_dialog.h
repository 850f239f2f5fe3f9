#pragma once

#include <QDialog>

#include "services/review_service.h"

class QPushButton;

// "Enjoying Kestova?": the rating prompt, a modal dialog with "Never", "Later" and "Rate Now".
class ReviewPromptDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReviewPromptDialog(QWidget* parent = nullptr);

    ReviewChoice choice() const { return choice_; }

private:
    void choose(ReviewChoice choice);

    ReviewChoice choice_ = ReviewChoice::Dismissed;
};

// Shows ReviewPromptDialog over the screen that asks; the screen must be a visible widget.
class DialogReviewPrompt : public ReviewPrompt {
public:
    bool canShowOver(QObject* context) override;
    QFuture<ReviewChoice> ask(QObject* context) override;
};
