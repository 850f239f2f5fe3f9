#pragma once

#include "core/utils/clock.h"
#include "data/models/invoice_template.h"
#include "providers/invoice_template_book.h"

#include <QFuture>
#include <QWidget>
#include <functional>

class ColorSwatchPicker;
class InvoicePreview;
class Navigator;
class PageBar;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class Spinner;
class Chip;

// The full-page editor of one invoice template: name, style and font-size chips, the shown
// parts and item columns as switches, the terms text, the primary colour and a live preview.
// Every chip, switch and swatch changes the template at once; the two text fields are read on
// save. Save refuses a blank name ("Name is required"), then hands the template and the two
// fields as typed to the save action and closes once it has stored them; a failed save shows "Save failed: <error>" and
// brings Save back. Back stores nothing.
class TemplateEditorScreen : public QWidget {
    Q_OBJECT
public:
    using SaveAction = std::function<QFuture<void>(const InvoiceTemplate& edited, const InvoiceTemplateEntry& entry)>;

    TemplateEditorScreen(Navigator& navigator, InvoiceTemplate invoiceTemplate, bool isNew, SaveAction save,
                         Clock clock = systemClock(), QWidget* parent = nullptr);

    // The template as edited so far (without the two text fields).
    const InvoiceTemplate& editedTemplate() const { return tpl_; }
    bool isNew() const { return isNew_; }
    bool isSaving() const { return saving_; }
    PageBar* bar() const { return bar_; }
    InvoicePreview* preview() const { return preview_; }

    // What the two text fields hold.
    InvoiceTemplateEntry entry() const;
    void save();

private:
    void change(const InvoiceTemplate::Changes& changes);
    void refresh();
    void setSaving(bool saving);
    QWidget* sectionHeader(const QString& text, QWidget* parent);
    QWidget* chipRow(const QString& objectPrefix, const QStringList& values, QString InvoiceTemplate::*field,
                     std::function<InvoiceTemplate::Changes(const QString&)> changes, QWidget* parent);
    QCheckBox* addSwitch(QVBoxLayout* card, const QString& objectName, const QString& title, const QString& subtitle,
                         bool InvoiceTemplate::*field, std::function<InvoiceTemplate::Changes(bool)> changes);

    Navigator& navigator_;
    InvoiceTemplate tpl_;
    bool isNew_;
    SaveAction save_;
    Clock clock_;
    bool saving_ = false;

    PageBar* bar_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    Spinner* spinner_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* terms_ = nullptr;
    QWidget* termsSection_ = nullptr;
    ColorSwatchPicker* colors_ = nullptr;
    InvoicePreview* preview_ = nullptr;
    QList<std::pair<Chip*, std::function<bool()>>> chips_;
    QList<std::pair<QCheckBox*, bool InvoiceTemplate::*>> switches_;
};

// "medium" -> "Medium"; "" stays "".
QString capitalizeTemplateText(const QString& text);
