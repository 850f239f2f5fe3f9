#pragma once

#include <QDialog>

class QComboBox;

// "Add Document": the type of the document about to be picked. "Pick File" says yes.
class AddDocumentDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddDocumentDialog(QWidget* parent = nullptr);

    // The chosen type; the first type while none is chosen.
    QString documentType() const;
    QComboBox* typeBox() const { return types; }

private:
    QComboBox* types = nullptr;
};
