#pragma once

#include "core/state/when_ready.h"
#include "ui/kit/navigator.h"
#include "ui/kit/party_editor_page.h"

#include <optional>

class ProviderScope;

// The editor of one party table on PartyEditorPage (a customer, a supplier): shows the stored
// record, or none for a new one; hands what was entered to the parties' door, which builds and
// writes the record; pops itself handing back the saved record. A supplier's description is shown
// where the record has one.
template <class Party>
class PartyEditor : public PartyEditorPage {
protected:
    PartyEditor(Look (*lookOf)(bool editing), ProviderScope& scope, Navigator& navigator, std::optional<Party> party,
                QWidget* parent)
        : PartyEditorPage(lookOf(party.has_value()), parent)
        , scope(scope)
        , navigator_(navigator)
        , existing_(std::move(party))
    {
        if (existing_) {
            setTexts(storedTexts(*existing_));
            markUnreadable(existing_->unreadableColumns);
        }
    }

    // Keeps the record the door stored, for written().
    QFuture<void> store(QFuture<Party> stored)
    {
        return QFuture<void>(afterSuccess(this, std::move(stored), [this](const Party& saved) { saved_ = saved; }));
    }

    QVariant written() const override { return QVariant::fromValue(saved_); }

    void leave(const QVariant& result) override
    {
        if (navigator_.currentRoute() == this)
            navigator_.pop(result);
    }

    ProviderScope& scope;
    Navigator& navigator_;
    std::optional<Party> existing_;
    Party saved_;

private:
    static constexpr bool hasDescription = requires(Party p) { p.description; };

    static Texts storedTexts(const Party& party)
    {
        Texts t { party.name, {}, party.phone, party.email, party.address, party.gstNumber };
        if constexpr (hasDescription)
            t.description = party.description;
        return t;
    }
};
