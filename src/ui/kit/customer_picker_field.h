#pragma once

#include "ui/kit/bottom_sheet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class CustomerPickList;
class ProviderScope;
class QPushButton;

// The customer of a contract or follow-up: the name held, or "Select customer"; pressing it
// opens the customer picker in a bottom sheet over the customers loaded at that moment (none
// while they load). A pick hands back a name only; no customer is written.
class CustomerPickerField : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString label;
        QString addSuffix; // after the quoted search text on the add row
    };

    CustomerPickerField(ProviderScope& scope, Config config, QWidget* parent = nullptr);

    void setValue(const QString& name);
    QString value() const { return value_; }
    QPushButton* button() const { return button_; }
    BottomSheet* sheet() const { return sheet_; }
    // The picker's body while the sheet is open.
    CustomerPickList* picker() const;
    void showPicker();

signals:
    void picked(const QString& name);

private:
    void showInk();

    ProviderScope& scope;
    Config config;
    QString value_;
    QPushButton* button_ = nullptr;
    QPointer<BottomSheet> sheet_;
};
