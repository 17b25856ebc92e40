#pragma once

#include <windows.h>
#include <oleacc.h>

namespace prismonth {

// The system's accessibility functions, loaded the first time a screen reader asks for them:
// most runs never need them, and the program starts faster without oleacc.dll and its imports.
class AccessibilityLibrary {
public:
    // Nothing when the system lacks the library.
    static const AccessibilityLibrary* Load();

    HRESULT CreateStandardObject(HWND window, LONG objectId, IAccessible** object) const;
    LRESULT ResultFromObject(WPARAM wParam, IAccessible* object) const;
    BSTR AllocateString(const wchar_t* text) const;

private:
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);

    CreateStdAccessibleObjectFunction createStdAccessibleObject_ = nullptr;
    LresultFromObjectFunction lresultFromObject_ = nullptr;
    SysAllocStringFunction sysAllocString_ = nullptr;
};

}  // namespace prismonth
