/*
 * Builds the customer picker's bottom sheet: a CustomerPickList fills it, a pick closes the sheet
 * before done runs, and the sheet deletes itself once it has finished.
 */
#include "ui/kit/customer_pick_sheet.h"

#include "ui/kit/bottom_sheet.h"
#include "ui/kit/customer_pick_list.h"

#include <QLineEdit>
#include <QPointer>

namespace CustomerPickSheet {

BottomSheet* open(QWidget* context, const CustomerPickConfig& config, const QList<Customer>& customers,
                  std::function<void(const CustomerPick&)> done)
{
    auto* sheet = new BottomSheet(context);
    sheet->setObjectName(QStringLiteral("customerPicker"));
    sheet->setMaximumHeightFraction(0.6);
    auto* body = new CustomerPickList(config, customers);
    body->setContentsMargins(16, 16, 16, 8);
    body->setFillsHeight(true);
    sheet->setContent(body);
    // A pick that arrives after the sheet is gone or already closed is dropped, so done is not
    // reached for a closed sheet.
    QPointer<BottomSheet> guard(sheet);
    // With context as the receiver, the connection ends when context is destroyed, so done is
    // never called after that.
    QObject::connect(body, &CustomerPickList::picked, context, [guard, done](const CustomerPick& pick) {
        if (!guard || !guard->isOpen())
            return;
        guard->accept();
        done(pick);
    });
    QObject::connect(sheet, &BottomSheet::finished, sheet, &QObject::deleteLater);
    sheet->open();
    // Focus goes to the search after open(), so typing filters the list at once.
    body->searchField()->setFocus();
    return sheet;
}

} // namespace CustomerPickSheet
