#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The feedback message handed to the person's mail program as a "mailto:" link.
namespace FeedbackMail {

// The preference that holds the address feedback goes to; none is built in.
inline const QString addressKey = QStringLiteral("feedback_email");

// Whether text, trimmed, is an e-mail address: ASCII letters, digits, "_", "." or "-" before
// one "@", then dotted labels ending in one of two to four characters.
bool isValidEmail(const QString& text);

struct Fields {
    QString name;
    QString email;
    QString contact;
    QString feedback;
};

// What is wrong with each checked field ("" when nothing is). The contact number is not checked.
struct Problems {
    QString name;
    QString email;
    QString feedback;
    bool ok() const { return name.isEmpty() && email.isEmpty() && feedback.isEmpty(); }
};

// Every value is trimmed before it is checked.
Problems validate(const Fields& fields);

// UTF-8 percent-encoding of a URI component: letters, digits and - _ . ! ~ * ' ( ) stay.
QByteArray encodeComponent(const QString& text);

// "mailto:<address>?subject=...&body=..." from the trimmed values, as encoded text.
QByteArray mailtoText(const QString& address, const Fields& fields);
// The same text as a link, taken exactly as built.
QUrl mailtoUrl(const QString& address, const Fields& fields);

} // namespace FeedbackMail
