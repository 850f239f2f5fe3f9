#pragma once

#include "rules/purchase_cart.h"
#include "ui/kit/line_editor_core.h"

#include <memory>

class QLineEdit;

// The editor of one purchase line: the product's thumbnail and name, the line total, the
// quantity stepper (no upper limit: stock plays no part in buying) and the cost per unit. It
// writes its own line and reports every change; it stays bound to that line whatever happens
// to the lines around it.
class PurchaseLineEditor : public LineEditorCore {
    Q_OBJECT
public:
    explicit PurchaseLineEditor(std::shared_ptr<PurchaseLine> line, QWidget* parent = nullptr);

    const std::shared_ptr<PurchaseLine>& line() const { return line_; }

    // Redraws the total and the fields after the line was changed from outside (a scan).
    void refresh() override;

    QLineEdit* costField() const { return priceField(); }

protected:
    QList<Refused> refusedFields() const override;

private:
    void commitCost();

    std::shared_ptr<PurchaseLine> line_;
    Money shownCost_;
};
