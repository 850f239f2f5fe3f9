#pragma once

#include <QMenu>

// A pop-up menu whose destructive entries ("Delete", "Remove") are drawn in red, lightened or
// darkened by the theme until the text reads on the menu. A plain QMenu gives no entry a
// colour of its own.
class AppMenu : public QMenu {
    Q_OBJECT
public:
    explicit AppMenu(QWidget* parent = nullptr);

    QAction* addDestructiveAction(const QString& text, const QIcon& icon = {});
    static bool isDestructive(const QAction* action);
    // The red of a destructive entry's text (and of its icon) on the menu.
    static QColor destructiveInk();

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};
