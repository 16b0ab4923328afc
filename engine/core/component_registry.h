#pragma once
// The engine's components in creation order, walked by every pass of the frame. It holds plain
// pointers, so a walk costs no reference counting: a component leaves its slot empty when it is
// freed, the slots are closed up only while no walk is running, and objects let go during a walk
// (an immediate destruction, a scene unloaded by a hook) are kept until the walks are over.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class GameObject;

class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Adds `c` at the end, once; a component already listed stays where it is.
    void Add(Component& c);
    // Empties the slot of a component being freed (called by ~Component).
    void Forget(Component& c);
    // Notes that a listed component was destroyed, for Compact to drop.
    void NoteDestroyed() { gaps_ = true; }
    // Drops empty slots and destroyed components, unless a walk is running.
    void Compact();
    // Keeps `object` (and its components) from being freed before the running walks end.
    void KeepWhileWalking(std::shared_ptr<GameObject> object);
    std::size_t size() const { return slots_.size(); }

    // Notes that a listed component became live: the passes look at it again.
    void NoteLive(const Component& c) {
        for (auto& wanted : wanted_) Set(wanted, c.registrySlot_);
    }

    // Calls fn for every live component that does not leave `hook` to the base class, in
    // creation order; components added meanwhile wait for the next walk. 0 walks them all.
    template <class F>
    void ForEachLive(Component::Hook hook, F&& fn) {
        WalkPass(
            hook, [hook](const Component& c) { return (c.unusedHooks_ & hook) == 0; }, std::forward<F>(fn));
    }
    // The same for every live component not started yet (fn starts it).
    template <class F>
    void ForEachLiveUnstarted(F&& fn) {
        WalkPass(
            kStartPass, [](const Component& c) { return !c.started_; }, std::forward<F>(fn));
    }

    // Calls fn for every live component of kind T, in creation order; components added
    // meanwhile wait for the next walk. The members of each kind are kept: components added
    // later are looked at once, and all of them again only after slots closed up.
    template <class T, class F>
    void ForEachLiveOfKind(F&& fn) const {
        static const std::size_t kind = NewKindId();
        const Kind& k = MembersOf(kind, [](Component& c) -> void* { return dynamic_cast<T*>(&c); });
        Walk walk(*this);
        // By index: a walk of the same kind inside fn may add members (never closes slots up).
        const std::size_t n = k.members.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto [slot, member] = k.members[i];
            const Component* c = slots_[slot];
            if (c && c->live_ && !c->destroyed_) fn(*static_cast<T*>(member));
        }
    }

private:
    // Passes are told apart by the Hook bits, Start by one of its own.
    static constexpr std::uint8_t kStartPass = 8;
    static constexpr std::size_t kPasses = 4;
    using Bits = std::vector<std::uint64_t>;  // one bit a slot

    // A walk reads the component of a slot only while the slot's bit of the pass is set: most
    // components never need most passes (their object is inactive, or they leave the hook to
    // the base class), and a walk that reads each of them waits on memory for every one. A
    // bit is cleared when its component is seen not to need the pass, and set again when it
    // becomes live; destroyed components and hooks left to the base class never come back.
    template <class Needs, class F>
    void WalkPass(std::uint8_t pass, Needs needs, F&& fn) {
        Walk walk(*this);
        const std::size_t n = slots_.size();
        if (!pass) {
            for (std::size_t i = 0; i < n; ++i)
                if (Component* c = slots_[i]; c && c->live_ && !c->destroyed_ && needs(*c)) fn(*c);
            return;
        }
        // By reference to the vector: fn may add components, and so bits.
        Bits& wanted = wanted_[static_cast<std::size_t>(std::countr_zero(pass))];
        for (std::size_t i = NextSet(wanted, 0, n); i < n; i = NextSet(wanted, i + 1, n)) {
            Component* c = slots_[i];
            if (c && c->live_ && !c->destroyed_ && needs(*c))
                fn(*c);
            else
                wanted[i / 64] &= ~(std::uint64_t{1} << (i % 64));
        }
    }
    static void Set(Bits& bits, std::size_t i) { bits[i / 64] |= std::uint64_t{1} << (i % 64); }
    static bool Test(const Bits& bits, std::size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }
    // The first set bit from `i` on, or `n` if there is none before it.
    static std::size_t NextSet(const Bits& bits, std::size_t i, std::size_t n) {
        while (i < n) {
            if (const std::uint64_t rest = bits[i / 64] >> (i % 64))
                return std::min(n, i + static_cast<std::size_t>(std::countr_zero(rest)));
            i = (i / 64 + 1) * 64;
        }
        return n;
    }

    struct Kind {
        std::uint64_t closedUpAt = 0;  // closeUps_ when `members` was started
        std::size_t scanned = 0;       // slots looked at so far
        // (slot, the component as its kind) of every component of the kind, in slot order
        std::vector<std::pair<std::size_t, void*>> members;
    };

    // While one lives the slots stay put; the last to end closes them up. Walking a registry
    // through a const reference still defers that clean-up, hence the cast.
    class Walk {
    public:
        explicit Walk(const ComponentRegistry& r) : r_(const_cast<ComponentRegistry&>(r)) { ++r_.walks_; }
        ~Walk() {
            if (--r_.walks_ == 0) r_.EndOfWalks();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        ComponentRegistry& r_;
    };

    // A number of its own for each kind ForEachLiveOfKind is asked for.
    static std::size_t NewKindId();
    const Kind& MembersOf(std::size_t kind, void* (*as)(Component&)) const;
    void EndOfWalks();

    std::vector<Component*> slots_;     // null where a component was freed
    std::array<Bits, kPasses> wanted_;  // by pass (Update, FixedUpdate, OnEndOfFrame, Start)
    int walks_ = 0;
    bool gaps_ = false;           // empty slots or destroyed components to drop
    std::uint64_t closeUps_ = 1;  // changes whenever slots were closed up (components moved)
    // Of the latest closing up, by slot before it (and one past the last): how many slots before
    // it were kept, which is where a kept one went.
    std::vector<std::size_t> keptBefore_;
    std::vector<std::shared_ptr<GameObject>> keptWhileWalking_;
    mutable std::deque<Kind> kinds_;  // by kind id; growing it moves none (a walk holds one)
};

}  // namespace engine
