/*
 * Waits in a sequence, then destroys the whole object rather than this component alone.
 */
#include "game/ui/destroy_after.h"

#include "engine/core/engine.h"

engine::Sequence DestroyAfter::DestroyLater() {
    co_await engine::WaitSeconds{Time};
    engine().Destroy(gameObject());
}
