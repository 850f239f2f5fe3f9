#include "rules/customer_search.h"

#include <QStringList>

bool customerMatchesSearch(const Customer& customer, const QString& search)
{
    const QString needle = search.toLower();
    return customer.name.toLower().contains(needle) || customer.phone.contains(needle)
        || customer.email.toLower().contains(needle);
}

QList<Customer> filterCustomers(const QList<Customer>& customers, const QString& search)
{
    QList<Customer> shown;
    for (const Customer& customer : customers) {
        if (customerMatchesSearch(customer, search))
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
