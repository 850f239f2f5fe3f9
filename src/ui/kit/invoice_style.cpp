/*
 * Both icon overloads forward to MaterialIcon's outlined variant, one with a fixed colour and one
 * with a theme ink.
 */
#include "ui/kit/invoice_style.h"

#include "ui/kit/material_icon.h"

QIcon InvoiceStyle::icon(const QString& name, const QColor& color, int size)
{
    return MaterialIcon::icon(name, MaterialIcon::Variant::Outlined, size, color);
}

QIcon InvoiceStyle::icon(const QString& name, const ThemeInk& ink, int size)
{
    return MaterialIcon::icon(name, MaterialIcon::Variant::Outlined, size, ink);
}
