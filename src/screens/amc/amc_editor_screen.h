#pragma once

#include "core/utils/clock.h"
#include "data/models/amc_contract.h"
#include "providers/amc_book.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>
#include <functional>
#include <optional>

class BusyButton;
class CustomerPickerField;
class DateField;
class Navigator;
class ProviderScope;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The form of a new or an existing maintenance contract. Save hands what was entered to the
// save callback (the list page stores it); the editor closes once it is stored and shows
// "Save failed: <error>" otherwise, keeping what was typed.
class AmcEditorScreen : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<QFuture<void>(const AmcEntry&)>;

    AmcEditorScreen(ProviderScope& scope, Navigator& navigator, std::optional<AmcContract> existing, Save save,
                    QWidget* parent = nullptr);

    // The "Remind before expiry" choices: 7, 14, 30, 60 and 90, with a stored value outside
    // them added in its place.
    static QList<int> reminderChoices(int stored);
    // The amount as the field opens with it: two decimals when above 0, else empty.
    static QString amountText(double amount);

    void save();
    // What Save would hand over now.
    AmcEntry entry() const;

    bool isSaving() const { return saving; }
    CustomerPickerField* customerField() const { return customer; }
    DateField* startField() const { return startField_; }
    DateField* endField() const { return endField_; }
    QDateTime startDate() const { return start; }
    QDateTime endDate() const { return end; }

private:
    void setSaving(bool on);

    ProviderScope& scope;
    Navigator& navigator;
    std::optional<AmcContract> existing;
    Save saveCallback;
    Clock clock;
    QString newId; // drawn once, so a retried save stores one row
    QDateTime start;
    QDateTime end;
    bool saving = false;

    BusyButton* saveButton = nullptr;
    CustomerPickerField* customer = nullptr;
    QLabel* customerError = nullptr;
    QLineEdit* product = nullptr;
    QLabel* productError = nullptr;
    QLabel* amountError = nullptr;
    QLineEdit* contractNumber = nullptr;
    QLineEdit* amount = nullptr;
    DateField* startField_ = nullptr;
    DateField* endField_ = nullptr;
    QComboBox* reminder = nullptr;
    QPlainTextEdit* notes = nullptr;
};
