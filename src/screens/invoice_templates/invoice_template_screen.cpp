#include "screens/invoice_templates/invoice_template_screen.h"

InvoiceTemplateScreen::InvoiceTemplateScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : PlaceholderPage("Invoice Templates", parent)
    , scope(scope)
    , navigator(navigator)
{
    setObjectName("invoiceTemplateScreen");
}
