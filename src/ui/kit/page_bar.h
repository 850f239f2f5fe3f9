#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The top bar of a page pushed over the shell: a back arrow, the title and room for actions at
// the right. Escape goes back too while the focus is inside the page that holds the bar.
class PageBar : public QWidget {
    Q_OBJECT
public:
    PageBar(const QString& title, QWidget* page);

    void setTitle(const QString& title);
    QString title() const;
    // Adds a control at the right end; the bar takes ownership.
    void addAction(QWidget* action);

signals:
    void backRequested();

private:
    QHBoxLayout* row = nullptr;
    QLabel* titleLabel = nullptr;
    QToolButton* backButton = nullptr;
};
