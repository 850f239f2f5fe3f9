#pragma once

#include "core/ui/navigator.h"
#include "core/ui/party_editor_page.h"

#include <QDateTime>
#include <QUuid>
#include <optional>

class ProviderScope;

// The editor of one party table on PartyEditorPage (a customer, a supplier): shows the stored
// record, or none for a new one; builds the record from the form and writes it through the
// table's list notifier; pops itself handing back the saved record. A supplier's description
// is read and written where the record has one.
template <class Party, class Notifier>
class PartyEditor : public PartyEditorPage {
protected:
    PartyEditor(Look (*lookOf)(bool editing), ProviderScope& scope, Navigator& navigator, Notifier& list,
                std::optional<Party> party, QWidget* parent)
        : PartyEditorPage(lookOf(party.has_value()), parent)
        , scope_(scope)
        , navigator_(navigator)
        , existing_(std::move(party))
        , list_(list)
    {
        if (existing_) {
            setTexts(storedTexts(*existing_));
            markUnreadable(existing_->unreadableColumns);
        }
    }

    // The form's texts in the stored record's id and creation time, or in new ones.
    Party formRecord(const QDateTime& now) const
    {
        const Texts t = texts();
        Party party;
        party.id = existing_ ? existing_->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
        party.name = t.name;
        party.phone = t.phone;
        party.email = t.email;
        party.address = t.address;
        party.gstNumber = t.gstNumber;
        if constexpr (hasDescription)
            party.description = t.description;
        party.createdAt = existing_ ? existing_->createdAt : now;
        party.updatedAt = now;
        return party;
    }

    // Rewrites the stored record, or adds the new one.
    QFuture<void> store(Party party)
    {
        saved_ = std::move(party);
        return existing_ ? list_.edit(saved_) : list_.add(saved_);
    }

    QVariant written() const override { return QVariant::fromValue(saved_); }

    void leave(const QVariant& result) override
    {
        if (navigator_.currentRoute() == this)
            navigator_.pop(result);
    }

    ProviderScope& scope_;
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

    Notifier& list_;
};
