#pragma once

#include "data/models/staff.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class AffixLineEdit;
class BusyButton;
class Chip;
class ImagePicker;
class Navigator;
class ProviderScope;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class StaffPhotoButton;
struct StaffEntry;

// The staff editor: a new member (none given) or a stored one, with the photo, contact and
// employment details, working days and documents. Pictures are copied into the program's
// folders when picked; what was entered is written by "Save", which closes the editor.
class AddEditStaffScreen : public QWidget {
    Q_OBJECT
public:
    AddEditStaffScreen(ProviderScope& scope, Navigator& navigator, std::optional<Staff> staff,
                       QWidget* parent = nullptr);
    ~AddEditStaffScreen() override;

    // The image picker (not owned); null: the desktop's own, made by the editor.
    void setImagePicker(ImagePicker* picker) { picker_ = picker; }

    void save();
    void pickPhoto();
    // Asks for the document type, then picks and copies the picture.
    void addDocument();
    void removeDocument(int index);
    // Opens the calendar on the joining date (today when none).
    void pickJoiningDate();
    void clearJoiningDate();

    bool isSaving() const { return saving_; }
    QString photoPath() const { return photo; }
    QString role() const { return role_; }
    QList<int> workingDays() const { return days; }
    QList<StaffDocument> documents() const { return docs; }
    std::optional<QDateTime> joiningDate() const { return joining; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBasicCard();
    QWidget* buildContactCard();
    QWidget* buildEmploymentCard();
    QWidget* buildNotesCard();
    QWidget* buildDaysCard();
    QWidget* buildDocumentsCard();
    void showJoiningDate();
    void showDays();
    void showDocuments();
    void setSaving(bool saving);
    ImagePicker& picker();
    StaffEntry entry() const;

    ProviderScope& scope;
    Navigator& navigator;
    std::optional<Staff> existing;
    QString role_;
    QString photo;
    std::optional<QDateTime> joining;
    QList<int> days { 1, 2, 3, 4, 5 };
    QList<StaffDocument> docs;
    bool saving_ = false;
    bool shownOnce = false;

    ImagePicker* picker_ = nullptr;
    std::unique_ptr<ImagePicker> ownPicker_;

    QPushButton* saveAction = nullptr;
    BusyButton* saveButton = nullptr;
    StaffPhotoButton* photoButton = nullptr;
    QLineEdit* nameField = nullptr;
    QLabel* nameError = nullptr;
    QComboBox* roleBox = nullptr;
    QLineEdit* phoneField = nullptr;
    QLineEdit* emailField = nullptr;
    QPlainTextEdit* addressField = nullptr;
    QPushButton* joiningButton = nullptr;
    QToolButton* clearJoiningButton = nullptr;
    AffixLineEdit* salaryField = nullptr;
    QLabel* salaryError = nullptr;
    QPlainTextEdit* notesField = nullptr;
    QList<Chip*> dayChips;
    QLabel* noDaysLabel = nullptr;
    QWidget* documentRows = nullptr;
    QVBoxLayout* documentColumn = nullptr;
};
