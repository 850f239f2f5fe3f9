/*
 * Sets the staff screen tests on a clock fixed at 14 March 2025, 11:00, stores staff members
 * straight through the staff repository, and pushes screens onto the shared navigator. Tests store
 * their members before opening a screen, so the screen's first load finds them. The callback
 * handed over with each push sets popped once it runs.
 */
#pragma once

#include "ui/kit/confirm_dialog.h"
#include "data/repositories/staff_repository.h"
#include "providers/staff_providers.h"
#include "support/scope_internals.h"
#include "support/screen_fixture.h"

// The screen fixture for the staff screens, with staff members to store.
class StaffFixture : public ScreenFixture {
protected:
    StaffFixture()
        : ScreenFixture(QDateTime(QDate(2025, 3, 14), QTime(11, 0)), 1000)
    {
    }

    StaffProviders& staff() { return scope->extension<StaffProviders>(); }

    Staff addStaff(Staff member)
    {
        StaffRepository& repository = internals(staff()).staffRepository();
        // runSync hands back what insertStaffOn returns, so callers get the stored member and can
        // use its id.
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertStaffOn(db, member); });
    }

    Staff addStaff(const QString& name, const QString& role = {}, const QString& phone = {})
    {
        Staff member;
        member.name = name;
        member.role = role;
        member.phone = phone;
        return addStaff(member);
    }

    template <typename Screen>
    Screen* push(Screen* screen)
    {
        navigator.push(screen, &navigator, [this](const QVariant&) { popped = true; });
        navigator.show();
        return screen;
    }

    bool popped = false;
};
