/*
 * Keeps components in a slot array that stays put during walks, and closes up the holes between
 * them. Freed components leave a null and destroyed ones stay listed until Compact slides the
 * survivors down in order. Compact also moves the per-pass bits and records where each slot went,
 * which lets the cached lists of each kind follow instead of being rebuilt.
 */
#include "engine/core/component_registry.h"

#include <atomic>

#include "engine/core/game_object.h"

namespace engine {

ComponentRegistry::~ComponentRegistry() {
    // Components may outlive the engine (a test holding one); they must not call back.
    for (Component* c : slots_)
        if (c) c->registry_ = nullptr;
}

void ComponentRegistry::Add(Component& c) {
    if (c.registry_ == this) return;
    c.registry_ = this;
    c.registrySlot_ = slots_.size();
    slots_.push_back(&c);
    // A new component starts out wanted by all passes; a walk clears the bit once it finds the
    // pass is not needed.
    for (Bits& wanted : wanted_) {
        if (wanted.size() * 64 < slots_.size()) wanted.push_back(0);
        Set(wanted, c.registrySlot_);
    }
}

void ComponentRegistry::Forget(Component& c) {
    slots_[c.registrySlot_] = nullptr;
    c.registry_ = nullptr;
    gaps_ = true;
}

void ComponentRegistry::Compact() {
    if (!gaps_) return;      // nothing to drop: every slot stays where it is
    if (walks_ > 0) return;  // done when the walks end
    std::array<Bits, kPasses> wanted;
    for (Bits& bits : wanted) bits.assign(wanted_[0].size(), 0);
    std::vector<std::size_t> keptBefore(slots_.size() + 1);
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        // For slots A, null, C the table becomes 0, 1, 1, 2: C moves to slot 1, and equal
        // neighbours mark a dropped slot.
        keptBefore[slot] = kept;
        Component* c = slots_[slot];
        if (!c) continue;
        if (c->destroyed_) {
            // The slot number will soon belong to another component, so the link is cut before a
            // later Forget could empty the wrong slot.
            c->registry_ = nullptr;
            continue;
        }
        for (std::size_t pass = 0; pass < kPasses; ++pass)
            if (Test(wanted_[pass], slot)) Set(wanted[pass], kept);
        c->registrySlot_ = kept;
        slots_[kept++] = c;
    }
    keptBefore.back() = kept;
    if (kept != slots_.size()) {
        ++closeUps_;
        // Replaced only together with closeUps_, so the table always describes the latest closing
        // up.
        keptBefore_ = std::move(keptBefore);
    }
    slots_.resize(kept);
    for (Bits& bits : wanted) bits.resize((kept + 63) / 64);
    wanted_ = std::move(wanted);
    gaps_ = false;
}

void ComponentRegistry::KeepWhileWalking(std::shared_ptr<GameObject> object) {
    if (walks_ > 0) keptWhileWalking_.push_back(std::move(object));
}

void ComponentRegistry::EndOfWalks() {
    // Freeing what was kept may free components, which only empties their slots.
    auto kept = std::move(keptWhileWalking_);
    kept.clear();
    if (gaps_) Compact();
}

std::size_t ComponentRegistry::NewKindId() {
    static std::atomic<std::size_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed);
}

const ComponentRegistry::Kind& ComponentRegistry::MembersOf(std::size_t kind, void* (*as)(Component&)) const {
    if (kind >= kinds_.size()) kinds_.resize(kind + 1);
    Kind& k = kinds_[kind];
    // The table covers one closing up only, so a list two or more behind is rebuilt from slot 0. A
    // new kind has scanned nothing and also takes that path.
    if (k.closedUpAt + 1 == closeUps_ && k.scanned > 0) {
        // Slots were closed up once since (never during a walk): the members move as theirs did.
        std::size_t out = 0;
        for (const auto& [slot, member] : k.members)
            if (keptBefore_[slot + 1] != keptBefore_[slot]) k.members[out++] = {keptBefore_[slot], member};
        k.members.resize(out);
        k.scanned = keptBefore_[k.scanned];
    } else if (k.closedUpAt != closeUps_) {
        k.members.clear();
        k.scanned = 0;
    }
    k.closedUpAt = closeUps_;
    // Resumes where the last scan stopped, so slots already looked at cost no further cast.
    for (; k.scanned < slots_.size(); ++k.scanned)
        if (Component* c = slots_[k.scanned])
            if (void* member = as(*c)) k.members.emplace_back(k.scanned, member);
    return k;
}

}  // namespace engine
