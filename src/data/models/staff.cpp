/*
 * Turns a stored staff row into a Staff record and back. fromMap and fromValues read the fourteen
 * columns through a RowReader by the positions of the Column enum, which must follow the order of
 * columns(). The working-day and document lists are stored as JSON text and are parsed here, each
 * with its own fallback. toMap writes the same columns back, with the two lists as compact JSON,
 * and copyWith stamps a copy through stampedCopy.
 */
#include "data/models/staff.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"
#include "data/models/stamped_copy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// Positions into the values array. Each must match the name at the same index in columns(), or a
// field reads another column's value.
enum Column {
    cId, cName, cPhone, cEmail, cAddress, cRole, cPhotoPath, cNotes, cJoiningDate, cSalary, cWorkingDays,
    cDocumentPaths, cCreatedAt, cUpdatedAt
};

const QList<int> mondayToFriday { 1, 2, 3, 4, 5 };

// Gives the JSON array held in a stored text. It gives none when the value is not a string (a
// NULL, say), is the empty text, fails to parse, or parses to something other than an array, such
// as an object.
std::optional<QJsonArray> jsonList(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QString || stored.toString().isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    return document.array();
}

// A JSON list of whole numbers, empty or not; anything else is Monday to Friday.
QList<int> readWorkingDays(const QVariant& stored)
{
    const std::optional<QJsonArray> list = jsonList(stored);
    if (!list)
        return mondayToFriday;
    QList<int> days;
    for (const QJsonValue& element : *list) {
        // An element that is not a number gives the NaN default. 3 passes, but 2.5 fails the trunc
        // test, so '[1,2.5]' reads as Monday to Friday while '[]' reads as no working days at all.
        const double number = element.toDouble(NAN);
        if (!element.isDouble() || std::trunc(number) != number)
            return mondayToFriday;
        days.append(int(number));
    }
    return days;
}

// A JSON list of objects whose values are all texts; one bad element empties the whole list.
QList<StaffDocument> readDocuments(const QVariant& stored)
{
    const std::optional<QJsonArray> list = jsonList(stored);
    if (!list)
        return {};
    QList<StaffDocument> documents;
    // Extra keys are allowed as long as their values are strings. A missing name or path reads as
    // an empty text, so {"path":"a.pdf"} gives a document with no name.
    for (const QJsonValue& element : *list) {
        if (!element.isObject())
            return {};
        const QJsonObject object = element.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it->isString())
                return {};
        }
        documents.append({ object.value(QLatin1String("name")).toString(), object.value(QLatin1String("path")).toString() });
    }
    return documents;
}

// Compact output has no spaces or newlines, so the days 1 to 5 are stored as [1,2,3,4,5].
QString compactJson(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

// Built once on the first call. Every caller gets the same list object, and the Staff field
// default copies it.
const QList<int>& Staff::mondayToFriday()
{
    static const QList<int> days { 1, 2, 3, 4, 5 };
    return days;
}

const QStringList& Staff::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"), QStringLiteral("email"),
        QStringLiteral("address"), QStringLiteral("role"), QStringLiteral("photo_path"), QStringLiteral("notes"),
        QStringLiteral("joining_date"), QStringLiteral("salary"), QStringLiteral("working_days"),
        QStringLiteral("document_paths"), QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

Staff Staff::fromMap(const QVariantMap& row)
{
    // The list returned by valuesOf is a temporary that lives until the end of this full
    // expression, so the pointer stays valid for the whole fromValues call.
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Staff Staff::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    Staff s;
    s.id = r.text(cId);
    s.name = r.text(cName);
    s.phone = r.optionalText(cPhone);
    s.email = r.optionalText(cEmail);
    s.address = r.optionalText(cAddress);
    s.role = r.optionalText(cRole);
    s.photoPath = r.optionalText(cPhotoPath);
    s.notes = r.optionalText(cNotes);
    s.joiningDate = r.optionalTime(cJoiningDate);
    // Every staff member is stored with a salary; a NULL one is no ₹0 to pay.
    s.salary = r.money(cSalary, RowReader::Least::zero);
    // The two lists are read straight from the values, not through the reader, using the fallbacks
    // of readWorkingDays and readDocuments.
    s.workingDays = readWorkingDays(values[cWorkingDays]);
    s.documents = readDocuments(values[cDocumentPaths]);
    s.createdAt = r.time(cCreatedAt);
    s.updatedAt = r.time(cUpdatedAt);
    s.unreadableColumns = r.takeUnreadableColumns();
    return s;
}

// Writes both lists as JSON arrays in field order. An empty working-day list is stored as [],
// which reads back as an empty list rather than the Monday-to-Friday fallback.
QVariantMap Staff::toMap() const
{
    QJsonArray days;
    for (int day : workingDays)
        days.append(day);
    QJsonArray stored;
    for (const StaffDocument& document : documents)
        stored.append(QJsonObject { { QStringLiteral("name"), document.name }, { QStringLiteral("path"), document.path } });
    // c is indexed by the same Column positions as fromValues, so each value lands under its own
    // column name.
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cName], name },
        { c[cPhone], phone },
        { c[cEmail], email },
        { c[cAddress], address },
        { c[cRole], role },
        { c[cPhotoPath], photoPath },
        { c[cNotes], notes },
        { c[cJoiningDate], joiningDate ? TimeText::toIso(*joiningDate) : QStringLiteral("") },
        { c[cSalary], salary.rupees() },
        { c[cWorkingDays], compactJson(days) },
        { c[cDocumentPaths], compactJson(stored) },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

// Always sets the update time. The id and creation time change only when given.
Staff Staff::copyWith(const QDateTime& newUpdatedAt, std::optional<QString> newId,
                      std::optional<QDateTime> newCreatedAt) const
{
    return stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
}
