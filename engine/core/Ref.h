#pragma once
// Weak handles to scene objects and components. A Ref answers null once its object has been
// destroyed (at the end of the frame in which Destroy was called), so holding one across frames
// is always safe; a raw pointer never is.
//
// Liveness lives in one table of generations, a slot per living object: an object's death bumps
// its slot's number, so every Ref still holding the old number reads null, and the slot goes to
// a later object under the new number. A Ref is a pointer and two numbers: copying it is free,
// and checking it reads the small table rather than a block of its own per object. Objects and
// Refs belong to the main thread.
#include <cstdint>
#include <type_traits>

namespace engine {

namespace lifetimes {
// Generation of each slot; only grows (its storage is never freed, so Refs checked during
// static destruction still read it).
inline uint32_t* generations = nullptr;
uint32_t Acquire();           // a free slot
void Release(uint32_t slot);  // after the slot's generation was bumped
}  // namespace lifetimes

/// Base of everything a Ref can point to.
class Object {
public:
    Object() : slot_(lifetimes::Acquire()), generation_(lifetimes::generations[slot_]) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        MarkDead();
        lifetimes::Release(slot_);
    }

    bool alive() const { return lifetimes::generations[slot_] == generation_; }

protected:
    void MarkDead() {
        if (alive()) ++lifetimes::generations[slot_];
    }

private:
    template <class>
    friend class Ref;
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), slot_(p ? p->slot_ : 0), generation_(p ? p->generation_ : 0) {}
    Ref(T& p) : ptr_(&p), slot_(p.slot_), generation_(p.generation_) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return ptr_ && lifetimes::generations[slot_] == generation_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; }

    /// True for two refs to the same live object, and for two dead or empty refs.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
