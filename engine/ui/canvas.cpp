#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/reference_space.h"

namespace engine {

namespace {
// Every live canvas of every engine in the process (tests run several engines one after another).
std::vector<const Canvas*>& Live() {
    static std::vector<const Canvas*> live;
    return live;
}
}  // namespace

void Canvas::OnEnable() {
    Live().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Live(), this);
}

std::vector<const Canvas*> Canvas::InDrawOrder(const Engine& engine) {
    std::vector<const Canvas*> out;
    for (const Canvas* c : Live())
        if (c->gameObject().engine() == &engine) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->created_ < b->created_;
    });
    return out;
}

UiFrame Canvas::RootFrame() {
    return {{0, 0, kReferenceWidth, kReferenceHeight}, {}};
}

}  // namespace engine
