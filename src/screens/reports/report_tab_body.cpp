/*
 * A report tab's body, built on AsyncView: AsyncView shows loading and errors, and once content is
 * shown a stack switches between an empty-state page (index 0) and a scroll area holding a
 * vertical column that the tab fills with cards. followList passes a load to AsyncView and then
 * chooses the empty page or the column from whether the list is empty.
 */
#include "screens/reports/report_tab_body.h"

#include "screens/reports/report_cards.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

ReportTabBody::ReportTabBody(const QString& objectName, const QString& emptyIcon, const QString& emptyText,
                             QWidget* parent)
    : AsyncView(parent)
{
    setObjectName(objectName);
    faces = new QStackedWidget;
    faces->addWidget(reportEmptyState(objectName + QStringLiteral("Empty"), emptyIcon, emptyText, faces));
    auto* scroll = new QScrollArea(faces);
    scroll->setObjectName(objectName + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    host = new QWidget;
    column_ = new QVBoxLayout(host);
    column_->setContentsMargins(16, 12, 16, 24);
    column_->setSpacing(12);
    scroll->setWidget(host);
    faces->addWidget(scroll);
    setContent(faces);
}

bool ReportTabBody::showsEmpty() const
{
    // True only when AsyncView is showing content and the stack is on the empty page; while
    // loading or after an error it is false.
    return state() == State::Content && faces->currentIndex() == 0;
}

void ReportTabBody::showEmpty(bool empty)
{
    // Index 0 is the empty state added first in the constructor, index 1 the scroll area.
    faces->setCurrentIndex(empty ? 0 : 1);
}

ReportTabBody* ReportTabBody::install(QWidget* tab, const QString& objectName, const QString& emptyIcon,
                                      const QString& emptyText)
{
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    // The wrapping layout has zero margins so the body reaches the tab's edges.
    auto* body = new ReportTabBody(objectName, emptyIcon, emptyText, tab);
    outer->addWidget(body);
    return body;
}
