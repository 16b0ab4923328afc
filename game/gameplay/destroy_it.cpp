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

// Pushes a piece outwards along its offset from the centre, flattened onto the floor plane.
void DestroyIt::Scatter(engine::GameObject& piece) {
    const float r = engine::Random::Range(120.f, 180.f);
    engine::Transform& t = piece.transform();
    engine::Vec3 w = t.TransformPoint(t.localPosition() * r);
    w.y = 0;
    const engine::Vec3 f = t.InverseTransformPoint(w);
    if (auto* body = piece.GetComponent<engine::Rigidbody>())
        body->AddRelativeForce(f, engine::ForceMode::Force);
}
