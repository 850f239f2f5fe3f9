#pragma once

#include "ui/kit/card.h"
#include "data/models/invoice_template.h"

class QToolButton;

// One stored template in the list: a badge in its primary colour with its style's icon, the
// name, "<Style> · <Size> font", and the edit and delete buttons. The card itself does nothing
// when tapped.
class TemplateCard : public Card {
    Q_OBJECT
public:
    TemplateCard(const InvoiceTemplate& invoiceTemplate, QWidget* parent = nullptr);

    const InvoiceTemplate& invoiceTemplate() const { return template_; }
    QToolButton* editButton() const { return edit_; }
    QToolButton* deleteButton() const { return delete_; }

    // "Classic · Medium font".
    static QString subtitle(const InvoiceTemplate& invoiceTemplate);
    // The style's icon: "receipt_long", "article" or "notes".
    static QString styleIcon(const QString& templateType);

signals:
    void editRequested(const InvoiceTemplate& invoiceTemplate);
    void deleteRequested(const InvoiceTemplate& invoiceTemplate);

private:
    InvoiceTemplate template_;
    QToolButton* edit_ = nullptr;
    QToolButton* delete_ = nullptr;
};
