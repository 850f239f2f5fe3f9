/*
 * Adds to the screen fixture a fixed start time, a 1000-wide navigator, a way to store a customer
 * before a screen reads it, and helpers that push a screen and wait for the one on top.
 */
#pragma once

#include "ui/kit/confirm_dialog.h"
#include "data/repositories/customer_repository.h"
#include "support/scope_internals.h"
#include "support/screen_fixture.h"

// The screen fixture for the contract and follow-up screens.
class RecordScreensFixture : public ScreenFixture {
protected:
    RecordScreensFixture()
        : ScreenFixture(QDateTime(QDate(2027, 3, 10), QTime(11, 0)), 1000)
    {
    }

    void addCustomer(const QString& name, const QString& phone = {})
    {
        Customer c;
        c.name = name;
        c.phone = phone;
        CustomerRepository& repository = internals(*scope).customerRepository();
        // Runs on the database thread and returns only once the row is stored.
        database.helper().runSync([&](QSqlDatabase& db) { return repository.insertCustomerOn(db, c); });
    }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator.push(screen, &navigator);
        navigator.show();
        return screen;
    }

    template <typename Screen>
    Screen* top()
    {
        Screen* screen = nullptr;
        // Null when the top route is not of that type within waitUntil's default five seconds.
        waitUntil([&] { return (screen = qobject_cast<Screen*>(navigator.currentRoute())) != nullptr; });
        return screen;
    }
};
