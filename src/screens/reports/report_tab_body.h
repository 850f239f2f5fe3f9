#pragma once

#include "ui/kit/async_view.h"

class QStackedWidget;
class QVBoxLayout;

// The body of a list report: spinner, error, the empty state, or the scrolling column of content.
class ReportTabBody : public AsyncView {
    Q_OBJECT
public:
    ReportTabBody(const QString& objectName, const QString& emptyIcon, const QString& emptyText,
                  QWidget* parent = nullptr);

    // Fills tab with a new body, edge to edge.
    static ReportTabBody* install(QWidget* tab, const QString& objectName, const QString& emptyIcon,
                                  const QString& emptyText);

    QVBoxLayout* column() const { return column_; }
    QWidget* columnHost() const { return host; }
    bool showsEmpty() const;

    // Follows the load; true when there are items for the content to show.
    template <typename T>
    bool followList(const LoadState<T>& load)
    {
        if (!follow(load))
            return false;
        const bool empty = load.value->isEmpty();
        showEmpty(empty);
        return !empty;
    }

private:
    void showEmpty(bool empty);

    QStackedWidget* faces = nullptr;
    QWidget* host = nullptr;
    QVBoxLayout* column_ = nullptr;
};
