#pragma once
// What a component's OnCollisionStart hears about the collider its object started touching.
#include <string>

#include "engine/math/vector.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the other collider; valid during the call
    GameObject* gameObject = nullptr;  // the other collider's object; valid during the call
    std::string tag;                   // that object's tag at the moment of contact
    Vec3 point;                        // a contact point, in world space
    Vec3 normal;                       // contact normal, pointing from the other collider towards this one
    Vec3 relativeVelocity;             // this body's velocity minus the other's, just before they met
};

}  // namespace engine
