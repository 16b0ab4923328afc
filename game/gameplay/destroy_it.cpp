#include "game/gameplay/destroy_it.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

void DestroyIt::OnCollisionStart(const engine::Collision& collision) {
    if (collision.tag != "Floor") return;
    if (!DestroyedTemplate)
        throw std::logic_error("DestroyIt on " + gameObject().name + ": no broken version set");
    engine::GameObject* parent = gameObject().parent();
    engine::GameObject& broken = parent ? engine::Instantiate(*DestroyedTemplate, *parent)
                                        : engine::Instantiate(*DestroyedTemplate, *gameObject().scene());
    broken.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    const std::size_t count = broken.children().size();
    for (std::size_t i = 0; i < count; ++i) Scatter(*broken.children()[i]);
    engine().Destroy(gameObject());
}

// Pushes a piece outwards along its offset from the broken object's centre, flattened onto the
// floor plane. The offset is turned by the broken object, not by the piece: a piece may itself be
// turned (a shard facing outwards), and its own turn would swing every push the same way.
void DestroyIt::Scatter(engine::GameObject& piece) {
    const float r = engine::Random::Range(120.f, 180.f);
    engine::Transform& t = piece.transform();
    const engine::Transform* broken = t.parent();
    engine::Vec3 push = broken ? broken->TransformDirection(t.localPosition() * r) : t.localPosition() * r;
    push.y = 0;
    if (auto* body = piece.GetComponent<engine::Rigidbody>())
        body->AddRelativeForce(t.rotation().Inverse() * push, engine::ForceMode::Force);
}
