/*
 * Writes the loaded scenes as indented text, walking each one from its roots down through
 * DumpObject, which calls itself for the children. Destroyed components are left out, and so is a
 * destroyed object together with everything below it.
 */
#include "engine/core/scene_dump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/layers.h"

namespace engine {

namespace {

// The class name as written, without its namespaces.
std::string ShortTypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Searching backwards from the first '<' keeps namespaces inside template arguments from being
    // taken for the class's own: "a::Box<b::Item>" becomes "Box<b::Item>". Without a '<', the
    // whole name is searched.
    const auto colons = name.rfind("::", name.find('<'));
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string LayerName(int layer) {
    const std::string& name = Layers::LayerToName(layer);
    return name.empty() ? std::to_string(layer) : name;
}

std::string Position(Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

void DumpObject(const GameObject& o, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name
        << (o.activeSelf() ? " [active]" : " [inactive]") << " layer=" << LayerName(o.layer())
        << " tag=" << o.tag() << " at " << Position(o.transform().position());
    // The first live component is preceded by " :" and later ones by ",", so an object without any
    // gets no colon.
    const char* separator = " :";
    for (const auto& c : o.components()) {
        if (c->IsDestroyed()) continue;
        out << separator << ' ' << ShortTypeName(*c) << (c->enabled() ? "" : " (disabled)");
        separator = ",";
    }
    // A second pass, so that the details follow the complete component list.
    for (const auto& c : o.components())
        if (!c->IsDestroyed()) out << c->DumpDetails();
    out << '\n';
    for (const auto& child : o.children())
        if (!child->IsDestroyed()) DumpObject(*child, depth + 1, out);
}

}  // namespace

void DumpScene(const Engine& engine, std::ostream& out) {
    for (const Scene* scene : engine.LoadedScenes()) {
        out << "Scene " << scene->name() << '\n';
        for (const auto& root : scene->roots())
            if (!root->IsDestroyed()) DumpObject(*root, 1, out);
    }
}

}  // namespace engine
