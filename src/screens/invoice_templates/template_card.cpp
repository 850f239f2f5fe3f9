/*
 * Builds the list card for one stored invoice template: a round badge tinted with the template's
 * primary colour and showing an icon chosen by its style, the name and a subtitle, and edit and
 * delete buttons. The card keeps its own copy of the template. Each button's click emits that copy
 * through editRequested or deleteRequested, so the receiver gets the template as it was when the
 * card was built. Columns listed as unreadable replace the name, or the subtitle, with the marker
 * text.
 */
#include "screens/invoice_templates/template_card.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/theme/app_theme.h"
#include "screens/invoice_templates/invoice_preview.h"
#include "screens/invoice_templates/template_editor_screen.h"
#include "core/ui/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The round badge: the primary colour at alpha 30 behind the style's icon in that colour.
class StyleBadge : public QWidget {
public:
    StyleBadge(const QColor& color, const QString& icon, QWidget* parent)
        : QWidget(parent)
        , color(color)
        , icon(icon)
    {
        // Fixed at 44×44 so that the 24-pixel icon drawn at offset 10 is centred: 10 + 24 + 10 =
        // 44.
        setFixedSize(44, 44);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = color;
        // Alpha 30 out of 255 gives a faint disc of the primary colour, while the icon itself is
        // drawn at full strength.
        fill.setAlpha(30);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        // Passing the device pixel ratio makes the pixmap render at the screen's density instead
        // of being scaled up blurry.
        painter.drawPixmap(10, 10, MaterialIcon::pixmap(icon, MaterialIcon::Variant::Outlined, 24, color, devicePixelRatioF()));
    }

private:
    QColor color;
    QString icon;
};

// The tooltip is the bare verb, and the accessible name adds the template's name, so a screen
// reader can tell one card's buttons from another's.
QToolButton* iconButton(const QString& objectName, const QString& icon, const QColor& color, const QString& tip,
                        const QString& accessible, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 20, color));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(accessible);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Each part gets only its first letter raised: type "modern" and size "large" give "Modern · Large
// font". An empty type leaves " · Large font".
QString TemplateCard::subtitle(const InvoiceTemplate& t)
{
    return capitalizeTemplateText(t.templateType) + QStringLiteral(" · ") + capitalizeTemplateText(t.fontSize)
        + QStringLiteral(" font");
}

QString TemplateCard::styleIcon(const QString& templateType)
{
    // These are exact, case-sensitive matches. Any other value, "classic" included, falls through
    // to receipt_long.
    if (templateType == QLatin1String("modern"))
        return QStringLiteral("article");
    if (templateType == QLatin1String("minimal"))
        return QStringLiteral("notes");
    return QStringLiteral("receipt_long");
}

TemplateCard::TemplateCard(const InvoiceTemplate& invoiceTemplate, QWidget* parent)
    : Card(parent)
    , template_(invoiceTemplate)
{
    setObjectName(QStringLiteral("templateCard"));
    setAccessibleName(template_.name);
    const QColor color = InvoicePreview::parseColor(template_.primaryColor);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    auto* badge = new StyleBadge(color, styleIcon(template_.templateType), this);
    badge->setObjectName(QStringLiteral("templateBadge"));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // The values that could not be read: the name in its place, any other on the card's line.
    auto* name = new QLabel(UnreadableRows::marks(template_, QStringLiteral("name")) ? UnreadableText::value() : template_.name,
                            this);
    name->setObjectName(QStringLiteral("templateName"));
    name->setTextFormat(Qt::PlainText);
    QFont nameFont = AppTheme::active().font(TextStyle::BodyLarge);
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    texts->addWidget(name);
    // Works on a copy, so the template keeps its list. The name has its own marker, so only the
    // remaining columns go on the subtitle: with name plus two others, the line reads the marker,
    // a colon and those two joined by commas.
    QStringList others = template_.unreadableColumns;
    others.removeAll(QStringLiteral("name"));
    auto* sub = new QLabel(others.isEmpty() ? subtitle(template_) : UnreadableText::value() + QStringLiteral(": ") + others.join(QStringLiteral(", ")),
                           this);
    sub->setObjectName(QStringLiteral("templateSubtitle"));
    sub->setProperty("role", "secondaryText");
    sub->setStyleSheet(QStringLiteral("font-size: 12px;"));
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    edit_ = iconButton(QStringLiteral("editTemplateButton"), QStringLiteral("edit"), AppTheme::active().colors.onSurfaceVariant,
                       QStringLiteral("Edit"), QStringLiteral("Edit ") + template_.name, this);
    delete_ = iconButton(QStringLiteral("deleteTemplateButton"), QStringLiteral("delete"), AppTheme::active().accents.danger,
                         QStringLiteral("Delete"), QStringLiteral("Delete ") + template_.name, this);
    row->addWidget(edit_);
    row->addWidget(delete_);
    contentLayout()->addLayout(row);
    // The lambdas emit the card's stored copy of the template rather than the constructor's
    // argument, which may no longer exist when the button is clicked.
    connect(edit_, &QToolButton::clicked, this, [this] { emit editRequested(template_); });
    connect(delete_, &QToolButton::clicked, this, [this] { emit deleteRequested(template_); });
}
