#pragma once

#include <QWidget>

class AsyncView;
class QLabel;
class QPushButton;
class QScrollArea;
class TopBar;

// The frame of a record's detail screen: a top bar with "Edit" and a red "Delete", over only a
// spinner while the record loads, a centred "<Record> not found" when there is none, else the
// scrolling body.
class RecordDetailPage : public QWidget {
    Q_OBJECT
public:
    RecordDetailPage(const QString& title, const QString& notFoundText, QWidget* parent = nullptr);

    TopBar* topBar() const { return bar_; }
    QPushButton* editAction() const { return edit_; }
    QPushButton* deleteAction() const { return delete_; }
    bool isLoading() const;
    bool isNotFound() const;
    QWidget* body() const { return body_; }

signals:
    void editRequested();
    void deleteRequested();

protected:
    void showLoading();
    void showNotFound();
    // Replaces the body; the frame takes ownership.
    void showBody(QWidget* body);

private:
    TopBar* bar_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    AsyncView* view_ = nullptr;
    QLabel* notFound_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QWidget* body_ = nullptr;
};
