/*
 * Checks a feedback form and turns it into a mailto link. validate and mailtoText each trim the
 * fields first. mailtoText percent-encodes the subject and the body separately and joins them
 * behind the address, which goes in unencoded, and mailtoUrl parses that text strictly.
 */
#include "services/feedback_mail.h"

#include <QRegularExpression>

namespace FeedbackMail {

namespace {

Fields trimmed(const Fields& fields)
{
    return {fields.name.trimmed(), fields.email.trimmed(), fields.contact.trimmed(), fields.feedback.trimmed()};
}

} // namespace

bool isValidEmail(const QString& text)
{
    // Without the Unicode option \w stays ASCII.
    static const QRegularExpression pattern(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$"));
    Q_ASSERT(pattern.isValid());
    return pattern.match(text.trimmed()).hasMatch();
}

Problems validate(const Fields& fields)
{
    const Fields values = trimmed(fields);
    Problems problems;
    if (values.name.isEmpty())
        problems.name = QStringLiteral("Please enter your name");
    // An empty email gets its own message and skips the format check, so each field carries at
    // most one problem.
    if (values.email.isEmpty())
        problems.email = QStringLiteral("Please enter your email");
    else if (!isValidEmail(values.email))
        problems.email = QStringLiteral("Please enter a valid email");
    if (values.feedback.isEmpty())
        problems.feedback = QStringLiteral("Please enter your feedback");
    return problems;
}

QByteArray encodeComponent(const QString& text)
{
    // The second argument lists characters left as they are; a space becomes %20 and a line break
    // %0A, so "a b&c" gives "a%20b%26c".
    return QUrl::toPercentEncoding(text, "!~*'()");
}

QByteArray mailtoText(const QString& address, const Fields& fields)
{
    const Fields values = trimmed(fields);
    const QString subject = QStringLiteral("Kestova Feedback from ") + values.name;
    const QString body = QStringLiteral("Name: ") + values.name + '\n' + QStringLiteral("Email: ") + values.email
        + '\n' + QStringLiteral("Contact: ") + values.contact + '\n' + '\n' + QStringLiteral("Feedback:") + '\n'
        + values.feedback;
    return "mailto:" + address.toUtf8() + "?subject=" + encodeComponent(subject) + "&body=" + encodeComponent(body);
}

QUrl mailtoUrl(const QString& address, const Fields& fields)
{
    return QUrl::fromEncoded(mailtoText(address, fields), QUrl::StrictMode);
}

} // namespace FeedbackMail
