#pragma once
// Weak handles to scene objects and components.
//
// A handle never dangles: once the object or component it names has been
// destroyed (at the end of the frame in which destroy was asked for), get()
// returns nullptr and the handle converts to false. Handles are what game code
// keeps between frames; raw pointers are only for the current call.
#include <memory>

namespace engine {

// Owned by every object and component; handles watch it.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    const std::shared_ptr<char>& token() const { return token_; }
    void end() { token_.reset(); }
private:
    std::shared_ptr<char> token_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) { reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) { reset(o.get()); }

    void reset(T* p = nullptr) {
        ptr_ = p;
        if (p) alive_ = p->lifetime().token(); else alive_.reset();
    }
    T* get() const { return (ptr_ && !alive_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
