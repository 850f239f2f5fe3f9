#pragma once

#include <QFuture>
#include <QString>
#include <functional>

class BusyButton;
class Navigator;
class QColor;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class TopBar;

// The frame shared by the record editors: "Save" in the top bar and on Ctrl+S, a scrolling form
// column kept readable on wide windows, and storing that closes the editor once done.
namespace RecordForm {

// A flat top-bar button showing only icon in colour; tip is its tooltip and accessible name.
QPushButton* barAction(const QString& objectName, const QString& icon, const QString& tip, const QColor& colour);

// "Save" at the end of bar, also run by Ctrl+S anywhere inside screen.
BusyButton* addSaveAction(TopBar* bar, QWidget* screen, std::function<void()> save);

// The editors' flat "Save" at the end of bar, also run by Ctrl+S within context of screen.
QPushButton* addTextSaveAction(TopBar* bar, QWidget* screen, std::function<void()> save, Qt::ShortcutContext context);

struct Column {
    QScrollArea* scroll = nullptr;
    // The form's page; fields go into column.
    QWidget* page = nullptr;
    QVBoxLayout* column = nullptr;
};
// A frameless scroll area over a page at most 900 px wide, centred. The caller adds the
// fields, then finish() puts the page into the scroll area.
Column scrollingColumn(const QString& objectName, const QString& title, QWidget* parent);
void finish(const Column& form);

// page centred in a row of its own, at most maxWidth px wide, so a form stays readable on wide
// windows.
QWidget* centred(QWidget* page, int maxWidth = 900);

// A three-line notes field where Tab moves on.
QPlainTextEdit* notesField(QWidget* parent);

// Runs store() (a throw counts as a failed store) with setSaving(true) meanwhile; once stored,
// screen leaves the navigator if it is still on top, else it shows "<failurePrefix><error>" and
// logs "<logText> <error>".
void storeAndLeave(QWidget* screen, Navigator& navigator, const std::function<QFuture<void>()>& store,
                   std::function<void(bool)> setSaving, const QString& failurePrefix, const char* logText);

} // namespace RecordForm
