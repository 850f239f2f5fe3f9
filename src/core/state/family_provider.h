#pragma once

#include "core/state/loaded_provider.h"

#include <QList>
#include <functional>
#include <map>
#include <utility>

// A loaded value per key (a staff member's leaves, a year's holidays). Each member is made on
// first use, kept afterwards, and follows the rules of LoadedProvider on its own. Keys need
// operator<.
template <typename K, typename T>
class FamilyProvider : public ProviderBase {
public:
    using Loader = std::function<QFuture<T>(const K&)>;

    explicit FamilyProvider(Loader loader, QObject* parent = nullptr)
        : ProviderBase(parent)
        , loader_(std::move(loader))
    {
    }

    LoadedProvider<T>& at(const K& key)
    {
        auto found = members_.find(key);
        if (found != members_.end())
            return *found->second;
        auto* member = new LoadedProvider<T>([loader = loader_, key] { return loader(key); }, this);
        for (ProviderBase* source : sources_)
            member->dependsOn(*source);
        members_.emplace(key, member);
        return *member;
    }
    LoadedProvider<T>& operator()(const K& key) { return at(key); }

    // Every member made so far.
    void invalidate()
    {
        for (auto& [key, member] : members_)
            member->invalidate();
    }

    void invalidate(const K& key)
    {
        auto found = members_.find(key);
        if (found != members_.end())
            found->second->invalidate();
    }

    // The members made so far whose key matches.
    template <typename Match>
    void invalidateWhere(Match match)
    {
        for (auto& [key, member] : members_) {
            if (match(key))
                member->invalidate();
        }
    }

    // Every member, present and future, depends on source.
    void dependsOn(ProviderBase& source)
    {
        sources_.append(&source);
        for (auto& [key, member] : members_)
            member->dependsOn(source);
    }

private:
    Loader loader_;
    std::map<K, LoadedProvider<T>*> members_; // children of the family
    QList<ProviderBase*> sources_;
};
