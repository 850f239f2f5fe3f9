#pragma once

#include "ui/kit/chevron_row.h"

#include <QColor>
#include <QString>

// One action of a member's profile: its icon in a tinted square, a title over a line, and a
// chevron. Takes focus; a click, Return or Space runs it.
class StaffActionTile : public ChevronRow {
    Q_OBJECT
public:
    StaffActionTile(const QString& iconName, const QColor& color, const QString& title, const QString& subtitle,
                    QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString iconName;
    QColor color;
};
