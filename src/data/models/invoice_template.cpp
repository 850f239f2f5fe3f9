/*
 * Maps an invoice template between its stored row and the InvoiceTemplate struct, and makes new
 * and changed templates. fromMap lines a column map up in columns() order and passes it to
 * fromValues, which reads every column through one RowReader and collects the unreadable ones.
 * toMap writes the same names back, with flags as 1 or 0. create stamps a fresh id and time, and
 * copyWith applies a Changes set and restamps updated_at. The Column enum is the shared index into
 * columns(), the value array and the map.
 */
#include "data/models/invoice_template.h"

#include "data/models/optional_field.h"
#include "data/models/row_reader.h"

#include <QUuid>

namespace {

// Each enumerator indexes columns(), so a new column goes in at the same place in both lists; both
// now hold 33 entries in matching order.
enum Column {
    cId, cName, cTemplateType, cShowLogo, cShowGst, cShowSignature, cShowTerms, cTermsText, cPrimaryColor,
    cAccentColor, cFontSize, cHeaderBgColor, cHeaderTextColor, cShowPhone, cShowEmail, cShowAddress,
    cSignatureAlign, cShowItemName, cColPrice, cColNetAmount, cColItemNo, cColHsn, cColUnit, cColDiscount,
    cColWarranty, cColSerialNo, cColDescription, cSubShowGst, cSubShowWarranty, cSubShowSerialNo,
    cColumnOrder, cCreatedAt, cUpdatedAt
};

} // namespace

const QStringList& InvoiceTemplate::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("template_type"), QStringLiteral("show_logo"),
        QStringLiteral("show_gst"), QStringLiteral("show_signature"), QStringLiteral("show_terms"),
        QStringLiteral("terms_text"), QStringLiteral("primary_color"), QStringLiteral("accent_color"),
        QStringLiteral("font_size"), QStringLiteral("header_bg_color"), QStringLiteral("header_text_color"),
        QStringLiteral("show_phone"), QStringLiteral("show_email"), QStringLiteral("show_address"),
        QStringLiteral("signature_align"), QStringLiteral("show_item_name"), QStringLiteral("col_price"),
        QStringLiteral("col_net_amount"), QStringLiteral("col_item_no"), QStringLiteral("col_hsn"),
        QStringLiteral("col_unit"), QStringLiteral("col_discount"), QStringLiteral("col_warranty"),
        QStringLiteral("col_serial_no"), QStringLiteral("col_description"), QStringLiteral("sub_show_gst"),
        QStringLiteral("sub_show_warranty"), QStringLiteral("sub_show_serial_no"), QStringLiteral("column_order"),
        QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

// The first entry's text equals the primaryColor default, so a new template starts on the first
// choice the picker lists.
const QList<InvoiceTemplate::ColourChoice>& InvoiceTemplate::primaryColourChoices()
{
    static const QList<ColourChoice> all{
        {"#1a7fc1", "Blue"},   {"#e53935", "Red"},  {"#43a047", "Green"},  {"#fb8c00", "Orange"},
        {"#8e24aa", "Purple"}, {"#00838f", "Teal"}, {"#3949ab", "Indigo"}, {"#6d4c41", "Brown"},
    };
    return all;
}

InvoiceTemplate InvoiceTemplate::fromMap(const QVariantMap& row)
{
    // The list valuesOf returns is a temporary that lives until the end of this statement, so
    // fromValues may read through constData() but must not keep the pointer.
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

InvoiceTemplate InvoiceTemplate::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    InvoiceTemplate t;
    t.id = r.text(cId);
    t.name = r.text(cName);
    // Each option's second argument is the value t already holds, its in-class default. This is
    // how the header's rule holds: a missing or NULL column reads as a new template's value.
    t.templateType = r.optionalText(cTemplateType, t.templateType);
    t.showLogo = r.flag(cShowLogo, t.showLogo);
    t.showGst = r.flag(cShowGst, t.showGst);
    t.showSignature = r.flag(cShowSignature, t.showSignature);
    t.showTerms = r.flag(cShowTerms, t.showTerms);
    t.termsText = r.optionalText(cTermsText, t.termsText);
    t.primaryColor = r.optionalText(cPrimaryColor, t.primaryColor);
    t.accentColor = r.optionalText(cAccentColor, t.accentColor);
    t.fontSize = r.optionalText(cFontSize, t.fontSize);
    t.headerBgColor = r.optionalText(cHeaderBgColor, t.headerBgColor);
    t.headerTextColor = r.optionalText(cHeaderTextColor, t.headerTextColor);
    t.showPhone = r.flag(cShowPhone, t.showPhone);
    t.showEmail = r.flag(cShowEmail, t.showEmail);
    t.showAddress = r.flag(cShowAddress, t.showAddress);
    t.signatureAlign = r.optionalText(cSignatureAlign, t.signatureAlign);
    t.showItemName = r.flag(cShowItemName, t.showItemName);
    t.colPrice = r.flag(cColPrice, t.colPrice);
    t.colNetAmount = r.flag(cColNetAmount, t.colNetAmount);
    t.colItemNo = r.flag(cColItemNo, t.colItemNo);
    t.colHsn = r.flag(cColHsn, t.colHsn);
    t.colUnit = r.flag(cColUnit, t.colUnit);
    t.colDiscount = r.flag(cColDiscount, t.colDiscount);
    t.colWarranty = r.flag(cColWarranty, t.colWarranty);
    t.colSerialNo = r.flag(cColSerialNo, t.colSerialNo);
    t.colDescription = r.flag(cColDescription, t.colDescription);
    t.subShowGst = r.flag(cSubShowGst, t.subShowGst);
    t.subShowWarranty = r.flag(cSubShowWarranty, t.subShowWarranty);
    t.subShowSerialNo = r.flag(cSubShowSerialNo, t.subShowSerialNo);
    t.columnOrder = r.optionalText(cColumnOrder, t.columnOrder);
    t.createdAt = r.time(cCreatedAt);
    t.updatedAt = r.time(cUpdatedAt);
    t.unreadableColumns = r.takeUnreadableColumns();
    return t;
}

QVariantMap InvoiceTemplate::toMap() const
{
    const QStringList& c = columns();
    // Flags are written as the integers 1 and 0 rather than as bool values.
    const auto bit = [](bool on) { return on ? 1 : 0; };
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cName], name },
        { c[cTemplateType], templateType },
        { c[cShowLogo], bit(showLogo) },
        { c[cShowGst], bit(showGst) },
        { c[cShowSignature], bit(showSignature) },
        { c[cShowTerms], bit(showTerms) },
        { c[cTermsText], termsText },
        { c[cPrimaryColor], primaryColor },
        { c[cAccentColor], accentColor },
        { c[cFontSize], fontSize },
        { c[cHeaderBgColor], headerBgColor },
        { c[cHeaderTextColor], headerTextColor },
        { c[cShowPhone], bit(showPhone) },
        { c[cShowEmail], bit(showEmail) },
        { c[cShowAddress], bit(showAddress) },
        { c[cSignatureAlign], signatureAlign },
        { c[cShowItemName], bit(showItemName) },
        { c[cColPrice], bit(colPrice) },
        { c[cColNetAmount], bit(colNetAmount) },
        { c[cColItemNo], bit(colItemNo) },
        { c[cColHsn], bit(colHsn) },
        { c[cColUnit], bit(colUnit) },
        { c[cColDiscount], bit(colDiscount) },
        { c[cColWarranty], bit(colWarranty) },
        { c[cColSerialNo], bit(colSerialNo) },
        { c[cColDescription], bit(colDescription) },
        { c[cSubShowGst], bit(subShowGst) },
        { c[cSubShowWarranty], bit(subShowWarranty) },
        { c[cSubShowSerialNo], bit(subShowSerialNo) },
        { c[cColumnOrder], columnOrder },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

// The id is a random UUID in text form without braces. One clock reading serves both times, so
// createdAt equals updatedAt exactly.
InvoiceTemplate InvoiceTemplate::create(const Clock& clock)
{
    InvoiceTemplate t;
    t.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.name = QStringLiteral("Default Template");
    t.createdAt = clock();
    t.updatedAt = t.createdAt;
    return t;
}

// Changes covers 16 options. accentColor, the header colours, the contact and sub flags,
// signatureAlign, showItemName, colPrice, colNetAmount and columnOrder have no entry, so they
// always keep their value. id and createdAt are never touched.
InvoiceTemplate InvoiceTemplate::copyWith(const Changes& changes, const Clock& clock) const
{
    InvoiceTemplate copy = *this;
    replaceIfGiven(copy.name, changes.name);
    replaceIfGiven(copy.templateType, changes.templateType);
    replaceIfGiven(copy.showLogo, changes.showLogo);
    replaceIfGiven(copy.showGst, changes.showGst);
    replaceIfGiven(copy.showSignature, changes.showSignature);
    replaceIfGiven(copy.showTerms, changes.showTerms);
    replaceIfGiven(copy.termsText, changes.termsText);
    replaceIfGiven(copy.primaryColor, changes.primaryColor);
    replaceIfGiven(copy.fontSize, changes.fontSize);
    replaceIfGiven(copy.colItemNo, changes.colItemNo);
    replaceIfGiven(copy.colHsn, changes.colHsn);
    replaceIfGiven(copy.colUnit, changes.colUnit);
    replaceIfGiven(copy.colDiscount, changes.colDiscount);
    replaceIfGiven(copy.colWarranty, changes.colWarranty);
    replaceIfGiven(copy.colSerialNo, changes.colSerialNo);
    replaceIfGiven(copy.colDescription, changes.colDescription);
    // updated_at is stamped even when changes is empty. Whenever the clock has moved, a copy with
    // no changes still differs from the original under operator==.
    copy.updatedAt = clock();
    return copy;
}
