#include "clipboard.h"

#include <cstring>

#include "module_files/unique_handle.h"

namespace prismonth {
namespace {

// The clipboard, open for the length of one scope.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (open_) ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// Global memory locked for one scope.
template <typename T>
class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(static_cast<T*>(::GlobalLock(memory))) {}
    ~GlobalLockScope() {
        if (data_ != nullptr) ::GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    T* Get() const { return data_; }

private:
    HGLOBAL memory_;
    T* data_;
};

using UniqueGlobalMemory = UniqueHandle<HGLOBAL, &::GlobalFree>;

}  // namespace

bool PutClipboardText(HWND owner, std::wstring_view text) {
    UniqueGlobalMemory memory(::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t)));
    if (!memory) return false;
    {
        const GlobalLockScope<wchar_t> locked(memory.Get());
        if (locked.Get() == nullptr) return false;
        std::memcpy(locked.Get(), text.data(), text.size() * sizeof(wchar_t));
        locked.Get()[text.size()] = L'\0';
    }
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !::EmptyClipboard()) return false;
    if (::SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr) return false;
    memory.Release();  // the system owns it now
    return true;
}

std::optional<std::wstring> ClipboardText(HWND owner) {
    const OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen()) return std::nullopt;
    const HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);  // the system keeps it
    if (memory == nullptr) return std::nullopt;
    const GlobalLockScope<const wchar_t> locked(memory);
    if (locked.Get() == nullptr) return std::nullopt;
    // Bounded by the block's size: a text without its closing NUL must not be read past.
    const std::size_t capacity = ::GlobalSize(memory) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && locked.Get()[length] != L'\0') ++length;
    return std::wstring(locked.Get(), length);
}

}  // namespace prismonth
