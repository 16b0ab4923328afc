#pragma once
// Makes its object breakable: on landing on the floor it is replaced by its broken version,
// whose pieces fly apart over the floor.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class DestroyIt : public engine::Cloneable<DestroyIt> {
public:
    // The broken version: its direct children are the pieces, each with its own rigidbody.
    std::shared_ptr<engine::GameObject> DestroyedTemplate;

    // When its object starts touching another collider: breaks if that one is the floor.
    void OnCollisionStart(const engine::Collision& collision) override;

private:
    static void Scatter(engine::GameObject& piece);
};
