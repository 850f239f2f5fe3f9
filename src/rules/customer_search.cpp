/*
 * Filters customers by a search text for the pickers and builds each row's contact line. The
 * search text is lowered once. Names and e-mails are lowered before comparing, while phones are
 * compared as stored. filterCustomers keeps the list's order.
 */
#include "rules/customer_search.h"

#include <QStringList>

bool customerMatchesSearch(const Customer& customer, const QString& search, CustomerSearchScope scope)
{
    const QString needle = search.toLower();
    if (customer.name.toLower().contains(needle))
        return true;
    // The phone and e-mail are looked at only under NameAndContacts.
    return scope == CustomerSearchScope::NameAndContacts
        && (customer.phone.contains(needle) || customer.email.toLower().contains(needle));
}

QList<Customer> filterCustomers(const QList<Customer>& customers, const QString& search, CustomerSearchScope scope)
{
    QList<Customer> shown;
    for (const Customer& customer : customers) {
        if (customerMatchesSearch(customer, search, scope))
            shown.append(customer);
    }
    return shown;
}

QString customerContactLine(const Customer& customer)
{
    QStringList parts;
    if (!customer.phone.isEmpty())
        parts << customer.phone;
    if (!customer.email.isEmpty())
        parts << customer.email;
    return parts.join(QStringLiteral(" · "));
}
