#include "accessibility_library.h"

namespace prismonth {
namespace {

template <typename Function>
Function Find(HMODULE library, const char* name) {
    // GetProcAddress hands back an untyped function; the caller names its real type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

}  // namespace

const AccessibilityLibrary* AccessibilityLibrary::Load() {
    // Loaded once and kept for the rest of the run: objects handed out may call back into it.
    static const AccessibilityLibrary* const loaded = []() -> const AccessibilityLibrary* {
        static AccessibilityLibrary library;
        const HMODULE oleacc = ::LoadLibraryW(L"oleacc.dll");
        const HMODULE oleaut = ::LoadLibraryW(L"oleaut32.dll");
        if (oleacc == nullptr || oleaut == nullptr) return nullptr;
        library.createStdAccessibleObject_ =
            Find<CreateStdAccessibleObjectFunction>(oleacc, "CreateStdAccessibleObject");
        library.lresultFromObject_ = Find<LresultFromObjectFunction>(oleacc, "LresultFromObject");
        library.sysAllocString_ = Find<SysAllocStringFunction>(oleaut, "SysAllocString");
        const bool complete = library.createStdAccessibleObject_ != nullptr && library.lresultFromObject_ != nullptr &&
                              library.sysAllocString_ != nullptr;
        return complete ? &library : nullptr;
    }();
    return loaded;
}

HRESULT AccessibilityLibrary::CreateStandardObject(HWND window, LONG objectId, IAccessible** object) const {
    return createStdAccessibleObject_(window, objectId, IID_IAccessible, reinterpret_cast<void**>(object));
}

LRESULT AccessibilityLibrary::ResultFromObject(WPARAM wParam, IAccessible* object) const {
    return lresultFromObject_(IID_IAccessible, wParam, object);
}

BSTR AccessibilityLibrary::AllocateString(const wchar_t* text) const { return sysAllocString_(text); }

}  // namespace prismonth
