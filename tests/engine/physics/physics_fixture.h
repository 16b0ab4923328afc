#pragma once
// A small scene for physics tests: an engine, one scene and builders of simple bodies.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace testing_support {

// Records every collision start its object hears of, into a list that may outlive the object.
class CollisionRecorder : public engine::Cloneable<CollisionRecorder> {
public:
    explicit CollisionRecorder(std::vector<engine::Collision>& starts) : starts_(&starts) {}
    void OnCollisionStart(const engine::Collision& c) override { starts_->push_back(c); }

private:
    std::vector<engine::Collision>* starts_;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one frame = one physics step

    engine::GameObject& Box(const std::string& name, engine::Vec3 position, engine::Vec3 size = {1, 1, 1},
                            int layer = 0) {
        auto& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>(engine::Vec3{}, size);
        return o;
    }
    engine::Rigidbody& Falling(engine::GameObject& o) { return o.AddComponent<engine::Rigidbody>(); }
    engine::Rigidbody& Floating(engine::GameObject& o) {
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.useGravity = false;
        return rb;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    bool RayDown(engine::Vec3 from, engine::RaycastHit& hit, float maxDistance = engine::Physics::kInfinity,
                 engine::LayerMask mask = engine::kAllLayers) {
        return engine::Physics::Raycast(engine, from, engine::Vec3::Down(), hit, maxDistance, mask);
    }

    // A 2 × 2 quad on the local XZ plane, facing +y, with UVs 0..1 along x and z.
    static engine::MeshPtr Quad() {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "quad";
        m->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m->triangles = {0, 2, 1, 0, 3, 2};
        return m;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("physics");
};

}  // namespace testing_support
