/*
 * Walks a widget tree and returns one line per problem, each built by describe as class, object
 * name and reason, so an empty list means the check passed. The checks cover visible controls
 * without an accessible name, drop-downs whose name does not pair a label with the shown entry,
 * controls too narrow for their size hint or their text, and labels that would draw a given text
 * as markup. lineEditTextRoom estimates a line edit's text width for crushedControls.
 */
#include "support/control_checks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace {

QString describe(const QWidget* widget, const QString& why)
{
    return QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(widget->metaObject()->className()),
                                           widget->objectName(), why);
}

}

QStringList controlsWithoutAccessibleName(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        // Widgets that take no focus are skipped, tool buttons excepted.
        if (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<QToolButton*>(widget))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A field's picture (its magnifier, its phone) is no control: the field's name says it.
        if (face && face->role() == QAccessible::Graphic)
            continue;
        // A widget with no accessibility interface at all counts as unnamed too.
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(widget, QStringLiteral("no accessible name"));
    }
    return unnamed;
}

// While an entry shows, the name must read "label: entry", and a bare label when none does. With
// entry "Kilograms", "Unit: Kilograms" leaves label "Unit" and passes. "Kilograms" alone clears
// the label and is reported. "Unit: Kilograms: Kilograms" leaves "Unit: Kilograms", whose ": " is
// reported.
QStringList dropDownsNotNamedByLabelAndEntry(QWidget* root)
{
    QStringList wrong;
    for (QComboBox* box : root->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(root))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        const QString entry = box->currentText();
        const QString suffix = QStringLiteral(": ") + entry;
        QString label = name;
        if (!entry.isEmpty() && name.endsWith(suffix))
            label.chop(suffix.size());
        else if (!entry.isEmpty())
            label.clear();
        if (label.trimmed().isEmpty() || label.contains(QStringLiteral(": ")))
            wrong << describe(box, QStringLiteral("named \"%1\" while showing \"%2\"").arg(name, entry));
    }
    return wrong;
}

int lineEditTextRoom(const QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    // The frame width counts only when the field has a frame, so the style measures the contents
    // rectangle as it would for this field.
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    // Two pixels are kept free on each side: a 100-pixel contents rectangle with no margins leaves
    // 96.
    int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    // The icons Qt places inside the field take their share too.
    for (const QToolButton* icon : field->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (icon->isVisibleTo(field))
            room -= icon->width() + 4;
    }
    return room;
}

QStringList crushedControls(QWidget* root)
{
    QStringList crushed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Only named widgets are checked, and names beginning with qt_ are skipped.
        if (!widget->isVisibleTo(root) || widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        const QSize minimum = widget->minimumSizeHint();
        if (minimum.isValid() && widget->width() < minimum.width())
            crushed << describe(widget, QStringLiteral("%1 wide, needs %2").arg(widget->width()).arg(minimum.width()));
        // A combo box's current text, plus its icon and 4 pixels when it shows one, is measured
        // against its edit-field rectangle.
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            option.currentText = box->currentText();
            option.iconSize = box->iconSize();
            option.currentIcon = box->itemIcon(box->currentIndex());
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            int needed = box->fontMetrics().horizontalAdvance(box->currentText());
            if (!option.currentIcon.isNull())
                needed += box->iconSize().width() + 4;
            if (needed > field.width())
                crushed << describe(widget, QStringLiteral("\"%1\" needs %2, has %3").arg(box->currentText()).arg(needed).arg(field.width()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !qobject_cast<QComboBox*>(widget->parentWidget())) {
            // An empty field is measured by its placeholder.
            const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            const int needed = edit->fontMetrics().horizontalAdvance(shown);
            const int room = lineEditTextRoom(edit);
            if (needed > room)
                crushed << describe(widget, QStringLiteral("\"%1\" needs %2, has %3").arg(shown).arg(needed).arg(room));
        }
    }
    return crushed;
}

QStringList labelsDrawingMarkup(QWidget* root, const QString& text, int* shown)
{
    QStringList drawn;
    int showing = 0;
    // A label holding only the escaped form shows the text literally and still counts as showing
    // it; only the raw form in a label that is not plain text is reported.
    const QString escaped = text.toHtmlEscaped();
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root))
            continue;
        const bool raw = label->text().contains(text);
        if (raw || label->text().contains(escaped))
            ++showing;
        if (raw && label->textFormat() != Qt::PlainText)
            drawn << describe(label, QStringLiteral("\"%1\" drawn as markup").arg(label->text()));
    }
    // shown lets a caller tell whether the text was on screen at all.
    if (shown)
        *shown = showing;
    return drawn;
}
