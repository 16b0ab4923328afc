#pragma once
// A readable listing of every loaded scene's object tree, for debugging and tests: one line per
// object, indented by depth, with its active flag, layer, tag, world position and components.
#include <ostream>

namespace engine {

class Engine;

void DumpScene(const Engine& engine, std::ostream& out);

}  // namespace engine
