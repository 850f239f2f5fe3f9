#pragma once

#include <QFuture>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class BusyButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// The frame of a party's editor (a supplier or a customer): the title bar with "Save" (and
// Ctrl+S), a details card (name, optionally a description, phone, e-mail, address), a tax card
// (the GST number, written in capitals) and the full-width save button. The name is required;
// every text is saved trimmed. While a save runs both save buttons are off; a failed save keeps
// the form and shows "Save failed: <error>"; a stored one pops the editor with the record.
class PartyEditorPage : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString title;          // "Add Supplier"
        QString detailsCaption; // "Supplier Details"
        QString nameLabel;      // "Company Name *"
        QString nameIcon;
        QString phoneLabel;     // "Contact Number"
        bool withDescription = false;
        QString saveLabel;      // "Add Supplier" or "Update Supplier"
    };

    // The texts of the form, trimmed.
    struct Texts {
        QString name, description, phone, email, address, gstNumber;
    };

    explicit PartyEditorPage(Look look, QWidget* parent = nullptr);
    ~PartyEditorPage() override;

    void save();
    bool isSaving() const { return saving_; }

protected:
    void showEvent(QShowEvent* event) override;

    // Room above the cards (the supplier's logo).
    QVBoxLayout* topSlot() const { return topSlot_; }
    // The stored texts; a long address or description shows cut and, left as shown, saves whole.
    void setTexts(const Texts& texts);
    // Marks the fields of the stored columns that could not be read (shown empty).
    void markUnreadable(const QStringList& columns);
    Texts texts() const;

    // Stores the record built from the form; what the editor hands back once it is stored.
    virtual QFuture<void> write() = 0;
    virtual QVariant written() const = 0;
    virtual void leave(const QVariant& result) = 0;

private:
    void setSaving(bool saving);

    Texts stored_;
    bool saving_ = false;
    bool shownOnce_ = false;
    QVBoxLayout* topSlot_ = nullptr;
    QPushButton* saveAction_ = nullptr;
    BusyButton* saveButton_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLabel* nameError_ = nullptr;
    QPlainTextEdit* descriptionField_ = nullptr;
    QLineEdit* phoneField_ = nullptr;
    QLineEdit* emailField_ = nullptr;
    QPlainTextEdit* addressField_ = nullptr;
    QLineEdit* gstField_ = nullptr;
};
