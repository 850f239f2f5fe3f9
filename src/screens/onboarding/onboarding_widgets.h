#pragma once

#include "ui/kit/picture_load.h"

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QVariantAnimation;

// The standard ease-in-out curve (cubic 0.42, 0, 0.58, 1) shared by the wizard's movements.
QEasingCurve wizardEasing();

// One of the header's four progress marks: 24 wide and white when current, else 8 wide and
// white at 40 %; both changes animate.
class WizardProgressMark : public QWidget {
    Q_OBJECT
public:
    explicit WizardProgressMark(QWidget* parent = nullptr);
    void setCurrent(bool current);
    bool isCurrent() const { return current; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool current = false;
    double progress = 0.0;  // 0 = other page, 1 = current page
    QVariantAnimation* animation;
};

// The wizard's header on the brand gradient: the brand row, the page's title and subtitle
// and the progress marks.
class WizardHeader : public QWidget {
    Q_OBJECT
public:
    explicit WizardHeader(QWidget* parent = nullptr);
    void setPage(int page, const QString& title, const QString& subtitle);
    const QList<WizardProgressMark*>& marks() const { return marks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* titleLabel;
    QLabel* subtitleLabel;
    QList<WizardProgressMark*> marks_;
};

// The 160 x 160 logo circle of the logo page: the picked logo cropped to fill, or the
// add-photo icon above "Tap to add logo".
class LogoCircle : public QAbstractButton {
    Q_OBJECT
public:
    explicit LogoCircle(QWidget* parent = nullptr);
    void setLogo(const QString& path);
    // The "add" prompt stays while a logo is decoded.
    bool showsLogo() const { return !logo.isNull(); }
    bool isLoading() const { return loading.isLoading(); }
    QSize sizeHint() const override { return {160, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap logo;
    PictureLoad loading;
};

// Holds the wizard's pages side by side and slides between them; the person cannot swipe.
class WizardPager : public QWidget {
    Q_OBJECT
public:
    explicit WizardPager(QWidget* parent = nullptr);
    void addPage(QWidget* page);
    int currentIndex() const { return current; }
    int count() const { return pages.size(); }
    QWidget* page(int index) const { return pages.value(index); }
    // Moves to index over durationMs (0 = at once).
    void animateTo(int index, int durationMs);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(double position);

    QList<QWidget*> pages;
    int current = 0;
    double position = 0.0;  // page index shown at the left edge, fractional while sliding
    QVariantAnimation* animation;
};
