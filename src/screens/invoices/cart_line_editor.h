#pragma once

#include "rules/invoice_math.h"
#include "ui/kit/line_editor_core.h"

#include <memory>

class AffixLineEdit;
class QCheckBox;
class QLabel;
class QLineEdit;

// The editor of one cart line: quantity, unit price, discount, GST, serial number. It writes
// its own line and reports every change; it stays bound to that line whatever happens to the
// lines around it.
class CartLineEditor : public LineEditorCore {
    Q_OBJECT
public:
    explicit CartLineEditor(std::shared_ptr<CartLine> line, QWidget* parent = nullptr);

    const std::shared_ptr<CartLine>& line() const { return line_; }

    // Redraws the amounts and the quantity after the line was changed from outside (a scan).
    void refresh() override;

signals:
    void notice(const QString& text, int milliseconds);

protected:
    QList<Refused> refusedFields() const override;

private:
    void lineEdited();

    std::shared_ptr<CartLine> line_;
    AffixLineEdit* discount_ = nullptr;
    QCheckBox* gstSwitch_ = nullptr;
    QWidget* gstPercentBox_ = nullptr;
    AffixLineEdit* gstPercent_ = nullptr;
    QCheckBox* serialSwitch_ = nullptr;
    QWidget* serialBox_ = nullptr;
    QLineEdit* serial_ = nullptr;
    QLabel* breakdown_ = nullptr;
};
