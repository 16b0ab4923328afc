/*
 * Hands over the waiting events in arrival order, then empties the queue.
 */
#include "engine/input/finger_queue.h"

namespace engine {

void FingerQueue::Drain(double, std::vector<FingerEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

}  // namespace engine
