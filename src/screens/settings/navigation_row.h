#pragma once

#include <QAbstractButton>
#include <QString>

// A row that leads to another screen: an icon, a title over a grey line, and a chevron.
// Takes focus; a click, Return or Space opens.
class NavigationRow : public QAbstractButton {
    Q_OBJECT
public:
    NavigationRow(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString iconName;
    QString subtitle;
};
