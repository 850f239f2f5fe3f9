// The customer pickers' search: name and e-mail in any letter case, the phone as stored.
#include "rules/customer_search.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Builds a customer with only the four fields that the search and the contact line read.
Customer customer(const QString& id, const QString& name, const QString& phone, const QString& email)
{
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    c.email = email;
    return c;
}

} // namespace

// Name and e-mail match as substrings in any letter case; the phone matches only as stored. So "0
// 123" is found inside "98450 12345", and "+91 98" must keep its plus and space. The search is not
// trimmed, so "asha rao " with a trailing space finds nothing, while an empty search matches every
// customer.
TEST(CustomerSearch, NameAndEmailInAnyCasePhoneAsStored)
{
    struct Case { Customer customer; QString search; bool match; };
    const Customer spaced = customer("1", "Asha Rao", "98450 12345", "Asha@Example.com");
    const Customer prefixed = customer("2", "Asha Rao", "+91 98450", "Asha@Example.com");
    const Case cases[] = {
        {spaced, "", true},           {spaced, "ASHA", true},      {spaced, "rao", true},
        {spaced, "0 123", true},      {spaced, "example.COM", true}, {spaced, "9999", false},
        {spaced, "bob", false},       {prefixed, "", true},        {prefixed, "rao", true},
        {prefixed, "ASHA", true},     {prefixed, "example.c", true}, {prefixed, "+91 98", true},
        {prefixed, "98450", true},    {prefixed, "zq", false},     {prefixed, "asha rao ", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.customer.phone.toStdString() + " / " + k.search.toStdString());
        EXPECT_EQ(customerMatchesSearch(k.customer, k.search), k.match);
    }
}

// With NameOnly, a phone or e-mail fragment matches nothing, while "i st" still matches across the
// two words of "Ravi Stores".
TEST(CustomerSearch, NameOnlyLeavesPhoneAndEmailOut)
{
    struct Case { QString search; bool match; };
    const Customer c = customer("1", "Ravi Stores", "98450 22222", "ravi@mail.in");
    const Case cases[] = {{"", true}, {"RAVI", true}, {"i st", true}, {"98450", false}, {"mail.in", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.search.toStdString());
        EXPECT_EQ(customerMatchesSearch(c, k.search, CustomerSearchScope::NameOnly), k.match);
    }
}

TEST(CustomerSearch, FilterKeepsListOrder)
{
    const QList<Customer> customers {customer("1", "Zoya", "111", ""), customer("2", "Amit", "222", "zed@mail.in"),
                                     customer("3", "Bina", "333", "")};
    QStringList ids;
    for (const Customer& c : filterCustomers(customers, "Z"))
        ids << c.id;
    EXPECT_EQ(ids, (QStringList {"1", "2"}));
}

// Phone and e-mail are joined by " · " only when both are present. An empty part is dropped, and
// two empty parts give an empty line.
TEST(CustomerSearch, ContactLineLeavesOutEmptyParts)
{
    struct Case { QString phone, email, line; };
    const Case cases[] = {{"98450", "a@b.in", "98450 · a@b.in"}, {"98450", "", "98450"}, {"", "a@b.in", "a@b.in"},
                          {"", "", ""}};
    for (const Case& k : cases)
        EXPECT_EQ(customerContactLine(customer("1", "Asha", k.phone, k.email)), k.line);
}
