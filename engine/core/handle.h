#pragma once
// Non-owning references to scene objects and components. A handle reads as absent once its
// target has been destroyed (at the end of the frame of the Destroy call), never dangling.
#include <memory>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.weak()) {}

    T* get() const {
        T* p = ptr_.lock().get();
        return p && !p->IsDestroyed() ? p : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
