#pragma once

#include "ui/kit/chevron_row.h"

#include <QString>

// A row that leads to another screen: an icon, a title over a grey line, and a chevron.
// Takes focus; a click, Return or Space opens.
class NavigationRow : public ChevronRow {
    Q_OBJECT
public:
    NavigationRow(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName;
};
