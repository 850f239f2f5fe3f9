#pragma once

#include "ui/kit/material_icon.h"

#include <QAbstractButton>
#include <QString>

class QPainter;

// A focusable row that leads somewhere: something at the left, a title over a grey line, and a
// chevron at the right. A click, Return or Space runs it. Subclasses paint the left part and
// call the pieces below for the rest.
class ChevronRow : public QAbstractButton {
    Q_OBJECT
public:
    ChevronRow(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QString subtitle() const { return line; }

protected:
    static constexpr int chevronSize = 20;

    void keyPressEvent(QKeyEvent* event) override;

    // The wash while pressed, hovered or focused, ringed in focusColour while focused.
    void paintWash(QPainter& painter, const QColor& focusColour);
    // The chevron, padding in from the right edge.
    void paintChevron(QPainter& painter, int padding, MaterialIcon::Variant variant);
    // The title and the line, from left to the chevron, elided to fit.
    void paintLines(QPainter& painter, int left, int padding, const QFont& titleFont, const QFont& lineFont);

private:
    QString line;
};
