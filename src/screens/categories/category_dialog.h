#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "New Category" or "Edit Category": one name field. The confirming button ("Add" or "Update")
// closes the dialog only when the name is not blank.
class CategoryDialog : public QDialog {
    Q_OBJECT
public:
    // An empty name: a new category.
    CategoryDialog(bool editing, const QString& name, QWidget* parent);

    // The name as typed, trimmed, each word capitalised ("kitchen items" is "Kitchen Items").
    QString name() const;
    QLineEdit* field() const { return field_; }
    QPushButton* saveButton() const { return save; }

private:
    QLineEdit* field_ = nullptr;
    QPushButton* save = nullptr;
};
