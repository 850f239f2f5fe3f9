#include "screens/amc/amc_editor_screen.h"

#include "ui/kit/unreadable_marks.h"
#include "core/utils/unreadable_text.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/field_error.h"
#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/top_bar.h"
#include "providers/provider_scope.h"
#include "screens/amc/amount_filter.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/customer_picker_field.h"
#include "ui/kit/date_field.h"
#include "ui/kit/form_fields.h"
#include "ui/kit/record_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int endDateMessageMs = 4000;

QLineEdit* lineField(const QString& objectName, const QString& label, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    return field;
}

} // namespace

QList<int> AmcEditorScreen::reminderChoices(int stored)
{
    QList<int> choices{7, 14, 30, 60, 90};
    if (!choices.contains(stored)) {
        choices.append(stored);
        std::sort(choices.begin(), choices.end());
    }
    return choices;
}

QString AmcEditorScreen::amountText(double amount)
{
    return amount > 0 ? QString::number(amount, 'f', 2) : QString();
}

AmcEditorScreen::AmcEditorScreen(ProviderScope& scope, Navigator& navigator, std::optional<AmcContract> contract,
                                 Save save, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , existing(std::move(contract))
    , saveCallback(std::move(save))
    , clock(scope.clock())
    , newId(AmcBook::newContractId())
{
    setObjectName(QStringLiteral("amcEditorScreen"));
    const QDateTime now = clock();
    start = existing ? existing->startDate : now;
    end = existing ? existing->endDate : now.addYears(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString title = existing ? QStringLiteral("Edit Contract") : QStringLiteral("New AMC Contract");
    auto* bar = new TopBar(title, this);
    saveButton = RecordForm::addSaveAction(bar, this, [this] { this->save(); });
    layout->addWidget(bar);

    const RecordForm::Column form = RecordForm::scrollingColumn(QStringLiteral("amcForm"), title, this);
    QWidget* page = form.page;
    QVBoxLayout* column = form.column;

    customer = new CustomerPickerField(scope, {QStringLiteral("Customer Name *"), QStringLiteral(" as new customer")}, page);
    customerError = FormFields::errorLine(QStringLiteral("customerError"), page);
    auto* customerBox = new QWidget(page);
    auto* customerColumn = new QVBoxLayout(customerBox);
    customerColumn->setContentsMargins(0, 0, 0, 0);
    customerColumn->setSpacing(4);
    customerColumn->addWidget(customer);
    customerColumn->addWidget(customerError);
    connect(customer, &CustomerPickerField::picked, this, [this] { FormFields::showError(customerError, {}); });
    column->addWidget(customerBox);

    product = lineField(QStringLiteral("productField"), QStringLiteral("Product / Service"), page);
    productError = FormFields::errorLine(QStringLiteral("productError"), page);
    column->addWidget(FormFields::labelled(QStringLiteral("Product / Service *"), product, page, productError));
    contractNumber = lineField(QStringLiteral("contractNumberField"), QStringLiteral("Contract Number"), page);
    column->addWidget(FormFields::labelled(QStringLiteral("Contract Number"), contractNumber, page));
    amount = lineField(QStringLiteral("amountField"), QStringLiteral("Amount"), page);
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amountError = FormFields::errorLine(QStringLiteral("amountError"), page);
    column->addWidget(FormFields::labelled(QStringLiteral("Amount (₹)"), amount, page, amountError));

    auto* dates = new QHBoxLayout;
    dates->setSpacing(12);
    startField_ = new DateField(QStringLiteral("Start Date"), QStringLiteral("startDateField"), start.date(), page);
    endField_ = new DateField(QStringLiteral("End Date"), QStringLiteral("endDateField"), end.date(), page);
    // A picked day starts at its midnight.
    connect(startField_, &DateField::picked, this, [this](QDate day) { start = day.startOfDay(); });
    connect(endField_, &DateField::picked, this, [this](QDate day) { end = day.startOfDay(); });
    dates->addWidget(startField_, 1);
    dates->addWidget(endField_, 1);
    column->addLayout(dates);

    reminder = new QComboBox(page);
    reminder->setObjectName(QStringLiteral("reminderDaysBox"));
    nameComboAfterLabel(reminder, QStringLiteral("Remind before expiry"));
    const int storedDays = existing ? existing->reminderDays : 30;
    for (int days : reminderChoices(storedDays))
        reminder->addItem(QStringLiteral("%1 days before").arg(days), days);
    reminder->setCurrentIndex(reminder->findData(storedDays));
    column->addWidget(FormFields::labelled(QStringLiteral("Remind before expiry"), reminder, page));

    notes = RecordForm::notesField(page);
    column->addWidget(FormFields::labelled(QStringLiteral("Notes"), notes, page));
    column->addStretch(1);

    RecordForm::finish(form);
    layout->addWidget(form.scroll, 1);

    if (existing) {
        customer->setValue(existing->customerName);
        product->setText(existing->productName);
        contractNumber->setText(existing->contractNumber);
        amount->setText(amountText(existing->amount.rupees()));
        notes->setPlainText(existing->notes);
        // The values that could not be read show empty and marked until the owner mends them.
        const QStringList& unreadable = existing->unreadableColumns;
        UnreadableMarks::show(unreadable, { { QStringLiteral("product_name"), product, productError },
                                            { QStringLiteral("amount"), amount, amountError } });
        if (unreadable.contains(QStringLiteral("customer_name")))
            FormFields::showError(customerError, UnreadableText::value());
        for (DateField* field : { startField_, endField_ }) {
            if (unreadable.contains(field == startField_ ? QStringLiteral("start_date") : QStringLiteral("end_date")))
                field->setError(UnreadableText::value());
        }
    }
    setFocusProxy(customer);
}

AmcEntry AmcEditorScreen::entry() const
{
    AmcEntry e;
    e.id = existing ? existing->id : newId;
    e.customerName = customer->value();
    e.productName = product->text();
    e.contractNumber = contractNumber->text();
    e.amount = amount->text();
    e.startDate = start;
    e.endDate = end;
    e.reminderDays = reminder->currentData().toInt();
    e.notes = notes->toPlainText();
    return e;
}

void AmcEditorScreen::setSaving(bool on)
{
    saving = on;
    saveButton->setBusy(on);
}

void AmcEditorScreen::save()
{
    if (saving)
        return;
    const bool named = !customer->value().trimmed().isEmpty();
    const bool hasProduct = !product->text().trimmed().isEmpty();
    FormFields::showError(customerError, named ? QString() : QStringLiteral("Required"));
    FieldError::show(product, productError, hasProduct ? QString() : QStringLiteral("Required"));
    if (!named || !hasProduct) {
        (named ? static_cast<QWidget*>(product) : customer)->setFocus();
        return;
    }
    if (!AmountFilter::fits(amount->text())) {
        AmountField::refuse(amount, amountError, AmountField::invalidMessage());
        return;
    }
    if (!AmountField::read(amount, amountError))
        return;
    // A date that could not be read is saved once a day is picked.
    bool dated = true;
    for (DateField* field : { startField_, endField_ }) {
        if (!field->date().isValid()) {
            field->setError(UnreadableText::value());
            dated = false;
        }
    }
    if (!dated)
        return;
    // A contract covers its end date whole: ending on its first day is fine.
    if (end.date() < start.date()) {
        MessageBar::show(this, QStringLiteral("End date must be after start date"), endDateMessageMs);
        return;
    }
    RecordForm::storeAndLeave(
        this, navigator, [this] { return saveCallback(entry()); }, [this](bool on) { setSaving(on); },
        QStringLiteral("Save failed: "), "Saving a contract failed:");
}
