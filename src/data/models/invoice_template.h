#pragma once

#include "data/models/unreadable.h"

#include "core/utils/clock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `invoice_templates`: the layout options of the invoice and quotation PDF.
// Every default below is both a new template's value and the value of a missing or NULL column.
struct InvoiceTemplate {
    // A colour the primary colour is picked from: its stored text and its name. These are the
    // printed invoice's colours, the same whatever the program's theme.
    struct ColourChoice {
        const char* text;
        const char* name;
    };
    static const QList<ColourChoice>& primaryColourChoices();

    QString id;
    QString name;
    QString templateType = QStringLiteral("classic"); // "classic", "modern" or "minimal"
    bool showLogo = true;
    bool showGst = true;
    bool showSignature = false;
    bool showTerms = true;
    QString termsText = QStringLiteral("");
    QString primaryColor = QStringLiteral("#1a7fc1");
    QString accentColor = QStringLiteral("#ffffff"); // stored and copied only
    QString fontSize = QStringLiteral("medium");     // "small", "medium" or "large"
    QString headerBgColor = QStringLiteral("");      // '': the primary colour, "none": no band
    QString headerTextColor = QStringLiteral("");    // '' or "none": white
    bool showPhone = true;
    bool showEmail = true;
    bool showAddress = true;
    QString signatureAlign = QStringLiteral("right"); // "left", "center", anything else right
    bool showItemName = true;
    bool colPrice = true;
    bool colNetAmount = true;
    bool colItemNo = true;
    bool colHsn = false;
    bool colUnit = false;
    bool colDiscount = false;
    bool colWarranty = false;
    bool colSerialNo = false;
    bool colDescription = false;
    bool subShowGst = false;
    bool subShowWarranty = false;
    bool subShowSerialNo = false;
    QString columnOrder = QStringLiteral(""); // column keys joined by ","; '' is the standard order
    QDateTime createdAt;
    QDateTime updatedAt;

    // The options a copy may replace; anything not given keeps its value.
    struct Changes {
        std::optional<QString> name {};
        std::optional<QString> templateType {};
        std::optional<bool> showLogo {};
        std::optional<bool> showGst {};
        std::optional<bool> showSignature {};
        std::optional<bool> showTerms {};
        std::optional<QString> termsText {};
        std::optional<QString> primaryColor {};
        std::optional<QString> fontSize {};
        std::optional<bool> colItemNo {};
        std::optional<bool> colHsn {};
        std::optional<bool> colUnit {};
        std::optional<bool> colDiscount {};
        std::optional<bool> colWarranty {};
        std::optional<bool> colSerialNo {};
        std::optional<bool> colDescription {};
    };

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static InvoiceTemplate fromMap(const QVariantMap& row);
    static InvoiceTemplate fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // A new id, "Default Template", every option at its default, both times one reading of now.
    static InvoiceTemplate create(const Clock& clock = systemClock());
    // Keeps id and created_at; updated_at becomes now on every copy.
    InvoiceTemplate copyWith(const Changes& changes, const Clock& clock = systemClock()) const;

    bool operator==(const InvoiceTemplate&) const = default;
};
