/*
 * Modal dialog that asks for a document's type before the file itself is picked. It offers a combo
 * box filled from StaffForm::documentTypes with the first entry selected, a Cancel button that
 * rejects and a default Pick File button that accepts. After acceptance the caller reads the
 * choice through documentType(); typeBox() hands out the combo box itself.
 */
#include "screens/staff/add_document_dialog.h"

#include "ui/kit/combo_label.h"
#include "ui/kit/dialog_frame.h"
#include "screens/staff/staff_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AddDocumentDialog::AddDocumentDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("addDocumentDialog"));
    setWindowTitle(QStringLiteral("Add Document"));
    setAccessibleName(QStringLiteral("Add Document"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(QStringLiteral("Add Document"), this);
    heading->setProperty("role", "dialogTitle");
    column->addWidget(heading);
    auto* caption = new QLabel(QStringLiteral("Document Type:"), this);
    column->addWidget(caption);
    // The density property is set on this wrapper rather than on the dialog, so styling keyed to
    // it reaches only the combo box's row.
    auto* dense = new QWidget(this);
    dense->setProperty("density", "compact");
    auto* denseRow = new QHBoxLayout(dense);
    denseRow->setContentsMargins(0, 0, 0, 0);
    types = new QComboBox(dense);
    types->setObjectName(QStringLiteral("documentTypeBox"));
    nameComboAfterLabel(types, QStringLiteral("Document Type"));
    types->addItems(StaffForm::documentTypes());
    types->setCurrentIndex(0);
    types->setMinimumWidth(260);
    denseRow->addWidget(types);
    caption->setBuddy(types);
    column->addWidget(dense);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    auto* pick = new QPushButton(QStringLiteral("Pick File"), this);
    pick->setObjectName(QStringLiteral("pickFileButton"));
    // As the default button, Pick File accepts on Enter with whatever type is shown.
    pick->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(pick);
    column->addLayout(buttons);
    DialogFrame::scrollBody(this);
    // Cancel and Pick File only close the dialog with a result; the file pick itself is left to
    // whoever handles the accepted result.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pick, &QPushButton::clicked, this, &QDialog::accept);
    // Not the drop-down: one that opened focused would be changed by a stray key.
    pick->setFocus();
}

QString AddDocumentDialog::documentType() const
{
    const int row = types->currentIndex();
    // A row of -1 means nothing is selected. In that case the first type from StaffForm is
    // returned, so this case never yields an empty string.
    return row < 0 ? StaffForm::documentTypes().first() : types->itemText(row);
}
