/*
 * Helpers that editor screens call to build their frame. They make top-bar buttons and a Save
 * action bound to both a button and the platform's Save keys. They also give a scrolling form
 * column centred within a maximum width and a notes field. storeAndLeave turns a save future into
 * either closing the screen or showing an error. scrollingColumn and finish go in pairs: the
 * caller fills form.column between them.
 */
#include "ui/kit/record_form.h"

#include "core/state/when_ready.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "ui/kit/top_bar.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/material_icon.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace RecordForm {

QPushButton* barAction(const QString& objectName, const QString& icon, const QString& tip, const QColor& colour)
{
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setProperty("variant", "text");
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 24, colour));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

BusyButton* addSaveAction(TopBar* bar, QWidget* screen, std::function<void()> save)
{
    auto* button = new BusyButton(QStringLiteral("Save"));
    button->setObjectName(QStringLiteral("saveButton"));
    button->setIcon(MaterialIcon::icon(QStringLiteral("check"), MaterialIcon::Variant::Outlined, 18, AppTheme::active().accents.onAccent));
    button->setToolTip(QStringLiteral("Save (Ctrl+S)"));
    // The button and the shortcut each get a copy of save, and both connect with screen as
    // context, so neither fires once screen is destroyed.
    QObject::connect(button, &QPushButton::clicked, screen, save);
    bar->addAction(button);
    auto* shortcut = new QShortcut(QKeySequence::Save, screen);
    // Ctrl+S fires only while the focus is on screen or one of its children, so only the editor
    // holding the focus saves.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, screen, std::move(save));
    return button;
}

QPushButton* addTextSaveAction(TopBar* bar, QWidget* screen, std::function<void()> save, Qt::ShortcutContext context)
{
    auto* button = new QPushButton(QStringLiteral("Save"));
    button->setObjectName(QStringLiteral("saveActionButton"));
    button->setProperty("variant", "text");
    button->setStyleSheet(QStringLiteral("QPushButton { font-weight: 600; }"));
    button->setToolTip(QStringLiteral("Save (Ctrl+S)"));
    QObject::connect(button, &QPushButton::clicked, screen, save);
    bar->addAction(button);
    auto* shortcut = new QShortcut(QKeySequence::Save, screen);
    // The caller picks the shortcut's reach, for example Qt::WindowShortcut to fire from anywhere
    // in the window.
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, screen, std::move(save));
    return button;
}

Column scrollingColumn(const QString& objectName, const QString& title, QWidget* parent)
{
    Column form;
    form.scroll = new QScrollArea(parent);
    form.scroll->setObjectName(objectName);
    form.scroll->setAccessibleName(title);
    form.scroll->setWidgetResizable(true);
    form.scroll->setFrameShape(QFrame::NoFrame);
    // page has no parent until finish() hands it, wrapped by centred(), to the scroll area, which
    // then owns it.
    form.page = new QWidget;
    form.column = new QVBoxLayout(form.page);
    form.column->setContentsMargins(16, 16, 16, 24);
    form.column->setSpacing(16);
    return form;
}

void finish(const Column& form)
{
    form.scroll->setWidget(centred(form.page));
}

QWidget* centred(QWidget* page, int maxWidth)
{
    page->setMaximumWidth(maxWidth);
    auto* centre = new QWidget;
    auto* row = new QHBoxLayout(centre);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // Stretch factors 1, 100, 1 give the page nearly all the width until it reaches maxWidth. The
    // two stretches then split what is left. Example: 1300 px wide, maxWidth 900, gives 200 px on
    // each side of a 900 px page.
    row->addWidget(page, 100);
    row->addStretch(1);
    return centre;
}

QPlainTextEdit* notesField(QWidget* parent)
{
    auto* notes = new QPlainTextEdit(parent);
    notes->setObjectName(QStringLiteral("notesField"));
    notes->setAccessibleName(QStringLiteral("Notes"));
    notes->setTabChangesFocus(true);
    // Three text lines plus 32 px for frame and padding, fixed so the field neither grows nor
    // shrinks with the form.
    notes->setFixedHeight(notes->fontMetrics().lineSpacing() * 3 + 32);
    return notes;
}

void storeAndLeave(QWidget* screen, Navigator& navigator, const std::function<QFuture<void>()>& store,
                   std::function<void(bool)> setSaving, const QString& failurePrefix, const char* logText)
{
    // Both outcomes below call setSaving(false), so the caller's saving state always ends.
    setSaving(true);
    QFuture<void> stored;
    // A store() that throws at once becomes a failed future, so it takes the same error path as a
    // later failure.
    try {
        stored = store();
    } catch (...) {
        stored = failedFuture<void>(std::current_exception());
    }
    whenReady(
        screen, stored,
        [screen, &navigator, setSaving] {
            setSaving(false);
            // Pops only when screen is still the top route; if the user moved on meanwhile, a pop
            // would remove a different screen.
            if (navigator.currentRoute() == screen)
                navigator.pop();
        },
        [screen, setSaving, failurePrefix, logText](const QString& error) {
            qWarning() << logText << error;
            setSaving(false);
            MessageBar::show(screen, failurePrefix + error);
        });
}

} // namespace RecordForm
