/*
 * Modal dialog with one field for a barcode typed by hand or by a USB scanner, Add and Cancel
 * buttons, and an optional notice above; the caller reads code() once the dialog is accepted. Add
 * is enabled only while the field holds non-blank text, and Enter in such a field accepts at once.
 */
#include "platform/barcode_scanner_manual.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ManualBarcodeDialog::ManualBarcodeDialog(const QString& notice, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("manualBarcodeDialog"));
    setWindowTitle(tr("Enter Barcode"));
    setModal(true);
    setMinimumWidth(360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);

    notice_ = new QLabel(notice, this);
    notice_->setObjectName(QStringLiteral("barcodeNotice"));
    notice_->setWordWrap(true);
    // An empty notice hides the label, so it takes no space in the layout.
    notice_->setVisible(!notice.isEmpty());
    layout->addWidget(notice_);

    auto* hint = new QLabel(tr("Type the code or scan it with a USB scanner."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("barcodeInput"));
    input_->setPlaceholderText(tr("Barcode or SKU"));
    input_->setAccessibleName(tr("Barcode or SKU"));
    input_->setClearButtonEnabled(true);
    layout->addWidget(input_);

    auto* buttons = new QDialogButtonBox(this);
    addButton_ = buttons->addButton(tr("Add"), QDialogButtonBox::AcceptRole);
    addButton_->setObjectName(QStringLiteral("barcodeAddButton"));
    // Starts disabled because the field starts empty; the textChanged handler below keeps it in
    // step.
    addButton_->setEnabled(false);
    auto* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("barcodeCancelButton"));
    // The action is the filled button; Cancel is plain text. Neither carries a platform icon.
    cancel->setProperty("variant", QStringLiteral("text"));
    cancel->setIcon(QIcon());
    addButton_->setIcon(QIcon());
    // Enter belongs to the field (a USB scanner ends with it), not to a default button.
    addButton_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The blank check uses trimmed text, but code() returns the field's raw text, surrounding
    // spaces included.
    connect(input_, &QLineEdit::textChanged, this,
            [this](const QString& text) { addButton_->setEnabled(!text.trimmed().isEmpty()); });
    // A USB scanner ends its code with Enter.
    connect(input_, &QLineEdit::returnPressed, this, [this] {
        // Enter on blank text does nothing, so a stray Enter cannot accept an empty code.
        if (!input_->text().trimmed().isEmpty())
            accept();
    });
    // Focus goes to the field so a scanner's keystrokes land in it without a click.
    input_->setFocus();
}

QString ManualBarcodeDialog::code() const
{
    return input_->text();
}
