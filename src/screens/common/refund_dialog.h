#pragma once

#include "rules/refund_records.h"
#include "data/models/app_transaction.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class AffixLineEdit;
class ImagePicker;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// "Issue Refund": the chosen lines with a stepper for each line that can give back more than
// one unit, the amount (the lines' total, rewritten by every stepper press), the reason and
// damage photos from the camera or the picture files, each stored as a JPEG copy in the
// pictures folder. Accepting hands the choices to the items screen, which issues the refund.
class RefundDialog : public QDialog {
    Q_OBJECT
public:
    // chosenLines: positions in the source in the order chosen; refundable: one per source line.
    RefundDialog(const AppTransaction& source, const QList<int>& chosenLines, const QList<double>& refundable,
                 ImagePicker& picker, QWidget* parent = nullptr);

    // The chosen lines with their quantities, in the order chosen.
    QList<RefundChoice> choices() const;
    // The sum of the chosen lines' amounts.
    Money linesTotal() const;
    QString amountText() const;
    QString reason() const;
    QStringList photos() const { return photos_; }

    // The stepper of the chosen line at `position` (0-based among the chosen lines).
    void stepDown(int position);
    void stepUp(int position);
    void takeFromCamera();
    void takeFromGallery();
    void removePhoto(int index);

private:
    struct Line {
        int line = 0;
        TransactionItem item;
        double refundable = 0.0;
        double chosen = 0.0;
        QPushButton* minus = nullptr;
        QPushButton* plus = nullptr;
        QLabel* count = nullptr;
        QLabel* amount = nullptr;
    };

    QWidget* buildLineRow(Line& line, QWidget* parent);
    void step(int position, double by);
    void refreshLine(const Line& line);
    void addPhotos(const QStringList& picked, int maxWidth);
    void rebuildPhotos();

    AppTransaction source_;
    ImagePicker& picker_;
    QList<Line> lines_;
    QStringList photos_;
    AffixLineEdit* amount_ = nullptr;
    QLabel* amountError_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QWidget* photoStrip_ = nullptr;
};
