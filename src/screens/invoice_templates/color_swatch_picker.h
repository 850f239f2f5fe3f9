#pragma once

#include "data/models/invoice_template.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

// One round colour swatch; the chosen one carries a ring and a white check.
class ColorSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColorSwatch(const QString& colorText, const QString& name, QWidget* parent = nullptr);

    QString colorText() const { return colorText_; }
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString colorText_;
    bool chosen_ = false;
};

// The eight primary colours of a template in a wrapping row; a press picks one.
class ColorSwatchPicker : public QWidget {
    Q_OBJECT
public:
    using Swatch = InvoiceTemplate::ColourChoice;
    static const QList<Swatch>& swatches();

    explicit ColorSwatchPicker(QWidget* parent = nullptr);

    // Marks the swatch whose text equals colorText exactly (none when no text matches).
    void setSelected(const QString& colorText);
    QList<ColorSwatch*> swatchButtons() const { return buttons_; }

signals:
    void picked(const QString& colorText);

private:
    QList<ColorSwatch*> buttons_;
};
