#pragma once

#include <QDialog>
#include <QFuture>
#include <functional>

class BusyButton;
class QPushButton;
class QVBoxLayout;

// A form dialog whose "Save" runs an asynchronous write: while it runs, "Cancel" and "Save" are
// disabled, "Save" shows its small progress ring and Escape does nothing; the dialog closes once
// the write has succeeded, and on failure stays open with its values, says
// "Save failed: <error>" and takes "Save" again.
class SaveDialog : public QDialog {
    Q_OBJECT
public:
    bool isSaving() const { return saving; }
    BusyButton* saveButton() const { return save; }

    void reject() override;

protected:
    // The title heads the form; fields go into form() between the title and the buttons.
    SaveDialog(const QString& title, const QString& objectName, const QString& saveButtonName, QWidget* parent);

    QVBoxLayout* form() const { return fields; }
    // Runs write() unless a save is running; a write that throws counts as failed.
    void runSave(const std::function<QFuture<void>()>& write);

private:
    void setSaving(bool on);

    QVBoxLayout* fields = nullptr;
    QPushButton* cancel = nullptr;
    BusyButton* save = nullptr;
    bool saving = false;
};
