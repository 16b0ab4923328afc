#pragma once
// Objects a scene carries only for some devices. "Phone" means the Android and iOS builds; the
// desktop build (window or headless) is none of phone, Android or iOS, so all three keep their
// objects there.
#include "engine/core/component.h"

namespace Tarnwick::Utils::Helpers::UI {

// Removes its object on phones as soon as the component is created.
class DestroyOnPhone : public engine::Cloneable<DestroyOnPhone> {
public:
    void Awake() override;
};

}  // namespace Tarnwick::Utils::Helpers::UI

// Removes its object on Android when the component starts.
class DestroyOnAndroid : public engine::Cloneable<DestroyOnAndroid> {
public:
    void Start() override;
};

// Removes its object on iOS when the component starts; does nothing on Android.
class DestroyOnIOS : public engine::Cloneable<DestroyOnIOS> {
public:
    void Start() override;
};
