#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QDialog;

// The modal dialog of that class once it is the active one, waiting up to about three seconds while
// events run; null when none came.
QDialog* waitForModal(const char* className);

// Printing through Qt's own preview and print dialogs, offscreen, as a person would: openPreview
// runs the code that opens the (modal) preview; once it shows, its printer is pointed at path,
// its Print action pressed, the print dialog's page setup opened and accepted when
// openPageSetup, and the print dialog accepted. Gives back the PDF written to path (empty when
// nothing was printed).
QByteArray printThroughDialogs(const QString& path, const std::function<void()>& openPreview, bool openPageSetup = false);
