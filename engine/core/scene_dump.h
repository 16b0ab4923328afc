#pragma once
// A readable listing of every loaded scene's object tree, for debugging and tests: one line per
// object, indented by depth, with its active flag, layer, tag, world position and components
// (" (disabled)" after a disabled one's name), then what its components add (DumpDetails).
#include <ostream>

namespace engine {

class Engine;

void DumpScene(const Engine& engine, std::ostream& out);

}  // namespace engine
