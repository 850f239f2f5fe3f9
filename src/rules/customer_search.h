#pragma once

#include "data/models/customer.h"

#include <QList>
#include <QString>

// What a customer search looks at: the name alone (pickers that hand back a name), or the name,
// the phone and the e-mail.
enum class CustomerSearchScope { NameOnly, NameAndContacts };

// The search of every customer picker: the name (or e-mail) contains the text in any letter
// case, or the phone as stored contains it in lower case. Empty text passes every customer.
bool customerMatchesSearch(const Customer& customer, const QString& search,
                           CustomerSearchScope scope = CustomerSearchScope::NameAndContacts);
QList<Customer> filterCustomers(const QList<Customer>& customers, const QString& search,
                                CustomerSearchScope scope = CustomerSearchScope::NameAndContacts);

// The second line of a customer's row in a picker: phone and e-mail, the empty ones left out,
// joined by " · "; empty when both are.
QString customerContactLine(const Customer& customer);
