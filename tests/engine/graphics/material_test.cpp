/*
 * Checks material properties looked up by name, and how a renderer moves from a shared material to
 * a copy of its own. Reading sharedMaterial() leaves the sharing as it is, while material() makes
 * a copy on its first call and puts it in the renderer's place for the shared one. The fixture
 * makes two renderers from one template, so a change that leaks through the shared material shows
 * up on the other renderer.
 */
#include "engine/graphics/material.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/graphics/mesh_renderer.h"

using engine::Material;
using engine::MaterialPtr;
using engine::MeshRenderer;
using engine::TexturePtr;

namespace {

TexturePtr MakeTexture() {
    return std::make_shared<engine::Texture>(4, 4);
}

TEST(Material, PropertiesByNameWithDefaults) {
    Material m("Dirt");
    EXPECT_EQ(m.shader(), "Dirt");
    // Reading a name that was never set is not an error: it gives a null texture, white or 0.
    EXPECT_EQ(m.GetTexture("_DirtTexture"), nullptr);
    EXPECT_EQ(m.color(), engine::Color::White());
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.f);

    auto dirt = MakeTexture();
    m.SetTexture("_DirtTexture", dirt);
    m.SetMainColor(engine::Color::Red());
    m.SetFloat("_Cutoff", 0.5f);
    EXPECT_EQ(m.GetTexture("_DirtTexture"), dirt);
    EXPECT_EQ(m.mainTexture(), nullptr);  // other names stay unset
    EXPECT_EQ(m.color(), engine::Color::Red());
    EXPECT_EQ(m.GetFloat("_Cutoff"), 0.5f);

    // Setting null removes the property, so HasTexture() answers as if it had never been set.
    m.SetTexture("_DirtTexture", nullptr);
    EXPECT_FALSE(m.HasTexture("_DirtTexture"));
}

// Two copies of one template share its material until one asks for its own.
class RendererInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared = std::make_shared<Material>("Dirt");
        shared->name = "dirt";
        shared->SetMainTexture(pattern);
        shared->SetTexture("_DirtTexture", mask);
        auto tmpl = engine::GameObject::CreateTemplate("layer");
        // The template holds the pointer to the material, and both objects made from it receive
        // that same pointer.
        tmpl->AddComponent<MeshRenderer>(shared);
        auto& scene = e.CreateScene("test");
        a = engine::Instantiate(*tmpl, scene).GetComponent<MeshRenderer>();
        b = engine::Instantiate(*tmpl, scene).GetComponent<MeshRenderer>();
    }
    engine::Engine e;
    TexturePtr pattern = MakeTexture(), mask = MakeTexture();
    MaterialPtr shared;
    // These point at components that live in the scene, so they are usable only while the engine
    // is alive.
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

TEST_F(RendererInstanceTest, InstanceChangesLeaveTheSharedMaterialAlone) {
    ASSERT_EQ(a->sharedMaterial(), shared);
    ASSERT_EQ(b->sharedMaterial(), shared);

    MaterialPtr own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "dirt (Instance)");
    EXPECT_EQ(own->mainTexture(), pattern);  // a copy starts with the same textures
    EXPECT_EQ(own->GetTexture("_DirtTexture"), mask);

    auto other = MakeTexture();
    own->SetMainTexture(other);
    own->SetMainColor(engine::Color::Black());
    // The copy shares the textures themselves but has its own table of properties, so giving it
    // another texture or colour does not reach the original.
    EXPECT_EQ(shared->mainTexture(), pattern);
    EXPECT_EQ(shared->color(), engine::Color::White());
    EXPECT_EQ(b->sharedMaterial(), shared);

    // The renderer now draws its own copy, and asking again gives the same one.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(a->material(), own);
}

TEST_F(RendererInstanceTest, SettingASharedMaterialEndsTheInstance) {
    // Holding the first copy keeps it alive, so the next one cannot reuse its address and the
    // comparison below means something.
    MaterialPtr own = a->material();
    auto replacement = std::make_shared<Material>("Other");
    a->SetSharedMaterial(replacement);
    EXPECT_EQ(a->sharedMaterial(), replacement);

    // The earlier copy was dropped with the old shared material, so this call copies the
    // replacement and takes over its shader.
    MaterialPtr next = a->material();
    EXPECT_NE(next, own);
    EXPECT_NE(next, replacement);
    EXPECT_EQ(next->shader(), "Other");
}

TEST(MeshRenderer, InstanceOfNothingIsABlankMaterial) {
    MeshRenderer r;
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // With nothing to copy, material() creates a blank material and keeps it, which is why
    // sharedMaterial() is no longer null afterwards.
    ASSERT_NE(r.material(), nullptr);
    EXPECT_EQ(r.sharedMaterial(), r.material());
}

}  // namespace
