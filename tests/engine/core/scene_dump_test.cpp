/*
 * Builds a small scene tree, dumps it as text and compares the whole output, so any change of the
 * dump's format shows here. The objects differ in tag, layer, activity and components, to bring
 * out each variant of a line.
 */
#include "engine/core/scene_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/layers.h"

namespace fixture {
class Probe : public engine::Cloneable<Probe> {};
class Described : public engine::Cloneable<Described> {
public:
    // Begins with a space because the dump puts this text straight after the type name.
    std::string DumpDetails() const override { return " says=hello"; }
};
// Shows that a template's argument is printed, as in "Holder<int>".
template <class T>
class Holder : public engine::Cloneable<Holder<T>> {};
}  // namespace fixture

namespace {

TEST(SceneDump, ListsEveryLoadedSceneAsAnIndentedTree) {
    engine::Layers::Define(12, "Debris");
    engine::Engine engine;
    auto& scene = engine.CreateScene("Game");
    auto& carrier = scene.CreateObject("Carrier");
    carrier.transform().SetPosition({1, 2, 3});
    carrier.SetTag("Player");
    carrier.AddComponent<fixture::Probe>();
    carrier.AddComponent<fixture::Holder<int>>().SetEnabled(false);
    carrier.AddComponent<fixture::Described>();
    auto& model = carrier.CreateChild("Model");
    // The dump prints world positions: under a parent at (1, 2, 3) this becomes (1.00, 0.50,
    // 3.25).
    model.transform().SetLocalPosition({0, -1.5f, 0.25f});
    model.SetLayer(12);
    model.SetActive(false);
    auto& odd = scene.CreateObject("Odd");
    // Layer 12 was given a name above and prints as "Debris"; this one has none and prints as its
    // number.
    odd.SetLayer(20);
    auto& survivor = scene.CreateObject("Clock");
    // Moves the object out of "Game", so it is listed under the DontDestroyOnLoad scene, after the
    // others.
    engine.DontDestroyOnLoad(survivor);

    std::ostringstream out;
    engine::DumpScene(engine, out);
    EXPECT_EQ(
        out.str(),
        "Scene Game\n"
        "  Carrier [active] layer=Default tag=Player at (1.00, 2.00, 3.00) : Probe, Holder<int> (disabled), "
        "Described says=hello\n"
        "    Model [inactive] layer=Debris tag=Untagged at (1.00, 0.50, 3.25)\n"
        "  Odd [active] layer=20 tag=Untagged at (0.00, 0.00, 0.00)\n"
        "Scene DontDestroyOnLoad\n"
        "  Clock [active] layer=Default tag=Untagged at (0.00, 0.00, 0.00)\n");
}

}  // namespace
