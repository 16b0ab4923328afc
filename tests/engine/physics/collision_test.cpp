/*
 * Drops boxes onto others and checks when OnCollisionStart fires and what it reports. Frames()
 * steps the engine, physics calls the hook on components of the objects that met, and
 * CollisionRecorder copies the reports into vectors owned by the test. Those vectors and the
 * handles outlive the objects, which lets the checks run after a hook has destroyed its own
 * object. The CollisionStart alias reuses the shared fixture under its own suite name.
 */
#include "tests/engine/physics/physics_fixture.h"

using engine::Collision;
using engine::Vec3;
using testing_support::CollisionRecorder;
using testing_support::PhysicsTest;

using CollisionStart = PhysicsTest;

namespace {
// Breaks (destroys its object) when it lands on something tagged "Floor", as a breakable would.
class BreaksOnFloor : public engine::Cloneable<BreaksOnFloor> {
public:
    void OnCollisionStart(const Collision& c) override {
        if (c.tag == "Floor") engine().Destroy(gameObject());
    }
};
}  // namespace

TEST_F(CollisionStart, BothSidesHearOnceWhoTheyMetAndItsTag) {
    struct Case {
        const char* groundTag;
        bool breaks;
    };
    const Case cases[] = {{"Floor", true}, {"Shelf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groundTag);
        auto& ground = Box("ground", {0, 0, 0}, {10, 1, 10});
        ground.SetTag(c.groundTag);
        std::vector<Collision> groundStarts, vaseStarts;  // outlive a vase that breaks
        ground.AddComponent<CollisionRecorder>(groundStarts);
        auto& vase = Box("vase", {0, 3, 0});
        vase.SetTag("Vase");
        Falling(vase);
        vase.AddComponent<CollisionRecorder>(vaseStarts);
        vase.AddComponent<BreaksOnFloor>();
        auto vaseHandle = vase.handle();

        Frames(100);  // falls about 0.3 s, then rests
        // The 100 frames cover 2 s, most of it at rest for a vase that stays whole; lasting
        // contact must not report a second start.
        ASSERT_EQ(vaseStarts.size(), 1u);
        ASSERT_EQ(groundStarts.size(), 1u);
        const Collision& hit = vaseStarts[0];
        EXPECT_EQ(hit.tag, c.groundTag);
        EXPECT_EQ(hit.gameObject, &ground);
        EXPECT_EQ(hit.collider, ground.GetComponent<engine::BoxCollider>());
        EXPECT_GT(hit.normal.y, 0.99f);                    // from the ground towards the vase
        // The vase's underside starts at 3 - 0.5 = 2.5 and the ground's top is at 0.5, so it drops
        // 2 units: sqrt(2 * 9.81 * 2) is about 6.26.
        EXPECT_NEAR(hit.relativeVelocity.y, -6.3f, 0.6f);  // about sqrt(2 g 2) downwards
        EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
        EXPECT_EQ(groundStarts[0].tag, "Vase");
        // The same contact seen from the ground, so the normal is reversed.
        EXPECT_LT(groundStarts[0].normal.y, -0.99f);
        // A handle turns false once its object is destroyed, which tells a broken vase from a
        // whole one.
        EXPECT_EQ(static_cast<bool>(vaseHandle), !c.breaks);

        engine.DestroyImmediate(ground);
        // Both cases share one engine, so leftovers would disturb the next drop. The `vase`
        // reference dangles once the vase has broken, hence the check of the handle first.
        if (vaseHandle) engine.DestroyImmediate(vase);
    }
}

TEST_F(CollisionStart, ALaterTouchStartsAgainAfterTheBodiesParted) {
    Box("floor", {0, 0, 0}, {10, 1, 10});
    auto& ball = Box("ball", {0, 1.5f, 0});
    auto& rb = Falling(ball);
    std::vector<Collision> starts;
    ball.AddComponent<CollisionRecorder>(starts);
    // 1.2 s is ample for the half unit between the ball's underside at 1 and the floor's top at
    // 0.5.
    Frames(60);
    ASSERT_EQ(starts.size(), 1u);
    // Thrown up at 5, the ball is airborne for 2 * 5 / 9.81, about 1.02 s or 51 frames, so it
    // lands again within the next 60.
    rb.SetVelocity({0, 5, 0});
    Frames(60);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(CollisionStart, PiecesSpawnedByTheHookJoinTheWorld) {
    // Replaces itself by a piece when it lands, as a breakable does; the piece must simulate.
    class SpawnsPiece : public engine::Cloneable<SpawnsPiece> {
    public:
        explicit SpawnsPiece(engine::Handle<engine::GameObject>& piece) : piece_(&piece) {}
        void OnCollisionStart(const Collision&) override {
            // One piece is enough: a further start reported to this object must not spawn another.
            if (*piece_) return;
            auto& piece = gameObject().scene()->CreateObject("piece");
            piece.transform().SetPosition(transform().position() + Vec3{0, 1, 0});
            piece.AddComponent<engine::SphereCollider>(Vec3{}, 0.1f);
            // VelocityChange sets the piece off at 3 units/s along z regardless of its mass; the z
            // check below relies on this to prove that the new body is simulated.
            piece.AddComponent<engine::Rigidbody>().AddForce({0, 0, 3}, engine::ForceMode::VelocityChange);
            *piece_ = piece.handle();
            engine().Destroy(gameObject());
        }

    private:
        engine::Handle<engine::GameObject>* piece_;  // outlives the spawner, which breaks
    };
    Box("floor", {0, 0, 0}, {10, 1, 10});
    auto& vase = Box("vase", {0, 2, 0});
    Falling(vase);
    engine::Handle<engine::GameObject> piece;
    vase.AddComponent<SpawnsPiece>(piece);
    auto vaseHandle = vase.handle();
    Frames(50);
    ASSERT_TRUE(piece);
    EXPECT_FALSE(vaseHandle);
    // The floor's top at 0.5 plus the sphere's radius of 0.1.
    EXPECT_NEAR(piece->transform().position().y, 0.6f, 0.05f);  // landed on the floor
    EXPECT_GT(piece->transform().position().z, 0.5f);
}

TEST_F(CollisionStart, TriggersAreCrossedSilently) {
    auto& zone = Box("zone", {0, 0, 0}, {10, 1, 10});
    // The fixture builds solid boxes, so the flag is set before the first frame runs.
    zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
    std::vector<Collision> zoneStarts, boxStarts;
    zone.AddComponent<CollisionRecorder>(zoneStarts);
    auto& box = Box("box", {0, 2, 0});
    Falling(box);
    box.AddComponent<CollisionRecorder>(boxStarts);
    Frames(50);
    // After 1 s of free fall the box is far below the zone's underside at -0.5; a solid zone would
    // have held it at y = 1.
    EXPECT_LT(box.transform().position().y, -1);
    EXPECT_TRUE(zoneStarts.empty());
    EXPECT_TRUE(boxStarts.empty());
}
