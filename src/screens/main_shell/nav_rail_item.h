#pragma once

#include <QAbstractButton>
#include <QString>

class QVariantAnimation;

// One item of the shell's side rail: icon over a one-line label, custom painted.
// Selected items sit on a rounded primary-container background that fades in and out.
class NavRailItem : public QAbstractButton {
    Q_OBJECT
public:
    NavRailItem(const QString& icon, const QString& selectedIcon, int pageIndex, const QString& label,
                QWidget* parent = nullptr);

    int pageIndex() const { return pageIndex_; }
    QString label() const { return label_; }
    bool isSelected() const { return selected; }
    void setSelected(bool value);
    // Less padding above and below, so that every item fits a low window.
    bool isCompact() const { return compact; }
    void setCompact(bool value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated(int pageIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont labelFont() const;

    QString icon;
    QString selectedIcon;
    int pageIndex_;
    QString label_;
    bool selected = false;
    bool hovered = false;
    bool compact = false;
    double selection = 0.0;  // 0 = unselected look, 1 = selected look
    QVariantAnimation* selectionAnimation;
};
