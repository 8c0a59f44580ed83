#pragma once
// Object: base of everything a scene owns (objects, components). Handles to it notice its destruction.
#include <cstdint>
#include <memory>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Shared flag that turns false when the object is destroyed; handles hold it weakly.
    std::weak_ptr<const bool> LifeToken() const { return alive_; }
    bool IsAlive() const { return *alive_; }
    // Creation order across the whole app run; used wherever a stable order is needed.
    uint64_t InstanceId() const { return id_; }

protected:
    // Marks the object dead before its memory goes, so late callbacks see it gone.
    void MarkDead() { *alive_ = false; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<bool> alive_;
    uint64_t id_;
};

// A weak reference to an Object: get() returns nullptr once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, like a pointer
        if (p) {
            life_ = p->alive_;
            flag_ = p->alive_.get();
        }
    }
    // The flag lives as long as any owner of it, so while the token has not expired it can be read
    // directly (handles are used on the engine's thread only), without the cost of locking the token.
    T* get() const { return (flag_ && !life_.expired() && *flag_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
        flag_ = nullptr;
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> life_;
    const bool* flag_ = nullptr;
};

}  // namespace eng
