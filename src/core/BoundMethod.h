#pragma once
// Subscribers of the model's events: a member function bound to its object. Two bound
// methods are equal when they name the same function of the same object, so a subscriber
// removes itself by naming the pair again: event.Remove(this, &TView::OnChanged).

#include <cstddef>
#include <type_traits>
#include <vector>

template <class... Args>
class TBoundMethod {
public:
    TBoundMethod() = default;

    // The object is kept as the class that declares the method, so a derived object
    // subscribing an inherited method compares equal however it is named.
    template <class T, class C>
        requires std::is_convertible_v<T*, C*>
    TBoundMethod(T* object, void (C::*method)(Args...))
        : object_(static_cast<C*>(object)),
          method_(reinterpret_cast<Erased>(method)),
          ops_(object && method ? &kOps<C> : nullptr) {}

    explicit operator bool() const { return ops_ != nullptr; }
    const void* Object() const { return object_; }

    void operator()(Args... args) const {
        if (ops_) ops_->call(object_, method_, args...);
    }

    friend bool operator==(const TBoundMethod& a, const TBoundMethod& b) {
        if (a.object_ != b.object_ || a.ops_ != b.ops_) return false;
        return a.ops_ == nullptr || a.ops_->same(a.method_, b.method_);
    }

private:
    struct Erasure {};
    using Erased = void (Erasure::*)(Args...);
    struct Ops {
        void (*call)(void* object, Erased method, Args... args);
        bool (*same)(Erased a, Erased b);
    };
    // Member pointers may only be used again as their own type, so each class gets its own
    // caller and comparer; a pointer of another class is never compared with it.
    template <class C>
    static void Call(void* object, Erased method, Args... args) {
        (static_cast<C*>(object)->*reinterpret_cast<void (C::*)(Args...)>(method))(args...);
    }
    template <class C>
    static bool Same(Erased a, Erased b) {
        return reinterpret_cast<void (C::*)(Args...)>(a) == reinterpret_cast<void (C::*)(Args...)>(b);
    }
    template <class C>
    static constexpr Ops kOps{&Call<C>, &Same<C>};

    void* object_ = nullptr;
    Erased method_ = nullptr;
    const Ops* ops_ = nullptr;
};

// The subscribers of one event, in the order they came, each at most once. A pass calls the
// subscribers listed when it starts; one removed during the pass is not called any more (its
// object may be on its way out), one added during it is first called by the next pass.
// Passes do not nest: the owning event refuses to fire from inside its own handlers.
template <class... Args>
class TBoundMethodList {
public:
    using Handler = TBoundMethod<Args...>;

    TBoundMethodList() = default;
    TBoundMethodList(const TBoundMethodList&) = delete;
    TBoundMethodList& operator=(const TBoundMethodList&) = delete;
    ~TBoundMethodList() {
        if (destroyed_) *destroyed_ = true;
    }

    // An empty handler or one already listed is ignored.
    void Add(const Handler& handler) {
        if (!handler) return;
        for (const Handler& listed : items_)
            if (listed == handler) return;
        items_.push_back(handler);
    }

    void Remove(const Handler& handler) {
        for (size_t i = items_.size(); i-- > 0;) {
            if (!(items_[i] == handler)) continue;
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < next_) --next_;
            if (i < end_) --end_;
        }
    }

    size_t Size() const { return items_.size(); }

    // False when a handler destroyed the list (and with it its owner): the caller must then
    // return without touching its members.
    bool CallAll(Args... args) {
        bool destroyed = false;
        struct Pass {
            TBoundMethodList* list;
            bool* destroyed;
            ~Pass() {
                if (*destroyed) return;
                list->destroyed_ = nullptr;
                list->next_ = list->end_ = 0;
            }
        } pass{this, &destroyed};
        destroyed_ = &destroyed;
        next_ = 0;
        end_ = items_.size();
        while (next_ < end_) {
            const Handler handler = items_[next_++];
            handler(args...);
            if (destroyed) return false;
        }
        return true;
    }

private:
    std::vector<Handler> items_;
    size_t next_ = 0;  // during a pass: the next handler to call
    size_t end_ = 0;   // during a pass: one past the last handler listed when it started
    bool* destroyed_ = nullptr;
};

// Holds an event's firing flag for one pass: clears it when the pass ends, by an exception
// too, unless a handler destroyed the event (and with it the flag).
class TFiringGuard {
public:
    explicit TFiringGuard(bool& firing) : firing_(&firing) { firing = true; }
    TFiringGuard(const TFiringGuard&) = delete;
    TFiringGuard& operator=(const TFiringGuard&) = delete;
    ~TFiringGuard() {
        if (firing_) *firing_ = false;
    }
    void OwnerDestroyed() { firing_ = nullptr; }

private:
    bool* firing_;
};
