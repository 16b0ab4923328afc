#pragma once
// Non-owning references to scene objects and components. A handle reads as absent once its
// target has been destroyed (at the end of the frame of the Destroy call), never dangling.
// Main thread only: a handle keeps the target's address beside its weak reference and asks the
// weak reference only whether the target still exists, which costs no reference counting.
#include <memory>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.weak()), raw_(o.weak().expired() ? nullptr : o.raw()) {}

    T* get() const { return raw_ && !ptr_.expired() && !raw_->IsDestroyed() ? raw_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }

private:
    template <class U>
    friend class Handle;
    // The target's address while the weak reference holds it; converted like the pointer it is.
    T* raw() const { return raw_; }

    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace engine
