#pragma once

// A move-only owner of one handle: copying is deleted, moving hands the handle on, and the handle
// is closed once, by Close, unless it is the empty value. Each owned type is one line:
//   using UniqueFont = UniqueHandle<HFONT, &::DeleteObject>;
//   using UniqueDescriptor = UniqueHandle<int, &::close, -1>;
// The empty value is a number, so that a pointer can be empty as -1 (INVALID_HANDLE_VALUE), which
// no pointer template argument could be. Where Close needs more than one value (a DC and its
// window), the handle is a small struct of them, empty when value-initialised and compared with
// its own operator==.

#include <cstdint>
#include <type_traits>
#include <utility>

namespace prismonth {

template <typename Handle, auto Close, std::intptr_t EmptyValue = 0>
class UniqueHandle {
public:
    static Handle Empty() noexcept {
        if constexpr (std::is_class_v<Handle>) {
            static_assert(EmptyValue == 0, "a struct handle is empty when value-initialised");
            return Handle{};
        } else if constexpr (std::is_pointer_v<Handle>) {
            return reinterpret_cast<Handle>(EmptyValue);
        } else {
            return static_cast<Handle>(EmptyValue);
        }
    }

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { Reset(); }

    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Empty(); }

    // Gives up ownership without closing.
    Handle Release() noexcept { return std::exchange(handle_, Empty()); }

    // Closes the handle held, if any, and takes handle.
    void Reset(Handle handle = Empty()) noexcept {
        const Handle old = std::exchange(handle_, handle);
        if (old != Empty()) {
            Close(old);
        }
    }

private:
    Handle handle_ = Empty();
};

}  // namespace prismonth
