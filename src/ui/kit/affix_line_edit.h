#pragma once

#include <QLineEdit>

// A line edit with a fixed prefix ("₹ ") or suffix ("%") drawn inside its frame, outside the text.
class AffixLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AffixLineEdit(QWidget* parent = nullptr);

    void setPrefix(const QString& prefix);
    void setSuffix(const QString& suffix);
    QString prefix() const { return prefix_; }
    QString suffix() const { return suffix_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateMargins();

    QString prefix_;
    QString suffix_;
};
