#pragma once

#include "ui/kit/customer_pick_model.h"

#include <functional>

class BottomSheet;
class QWidget;

// The picker's body in a bottom sheet, 60% of the window's height: a pick closes the sheet and
// then reaches done (while context exists); Escape or a click on the scrim closes it without one.
// The sheet deletes itself once closed.
namespace CustomerPickSheet {

BottomSheet* open(QWidget* context, const CustomerPickConfig& config, const QList<Customer>& customers,
                  std::function<void(const CustomerPick&)> done);

} // namespace CustomerPickSheet
