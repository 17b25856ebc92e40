#include "support/test_data_object.h"

#include <shlobj.h>

#include <cstring>

namespace prismonth::test_support {

TestDataObject* TestDataObject::FileList(const std::vector<std::wstring>& paths) {
    // DROPFILES, then each path with its NUL, then one more NUL. An empty list is two NULs:
    // DragQueryFile steps over the first string before it looks for the end, and would read past
    // a single one into whatever follows the block.
    std::wstring names;
    for (const auto& path : paths) names += path + L'\0';
    if (paths.empty()) names += L'\0';
    names += L'\0';
    // An empty list takes a second NUL: a reader steps over the first name, empty here, before it
    // looks for the end, and would otherwise read past the block.
    if (paths.empty()) names += L'\0';
    std::vector<BYTE> bytes(sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = TRUE;
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));
    return new TestDataObject(CF_HDROP, std::move(bytes));
}

TestDataObject* TestDataObject::Text(const std::wstring& text) {
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return new TestDataObject(CF_UNICODETEXT, std::move(bytes));
}

HRESULT TestDataObject::QueryInterface(REFIID iid, void** object) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG TestDataObject::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }

ULONG TestDataObject::Release() {
    const LONG remaining = ::InterlockedDecrement(&references_);
    if (remaining == 0) delete this;
    return static_cast<ULONG>(remaining);
}

HRESULT TestDataObject::QueryGetData(FORMATETC* format) {
    if (format->cfFormat != format_) return DV_E_FORMATETC;
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return S_OK;
}

HRESULT TestDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const HRESULT supported = QueryGetData(format);
    if (supported != S_OK) return supported;
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
    if (memory == nullptr) return E_OUTOFMEMORY;
    std::memcpy(::GlobalLock(memory), bytes_.data(), bytes_.size());
    ::GlobalUnlock(memory);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;  // the receiver frees it
    return S_OK;
}

HRESULT TestDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    out->ptd = nullptr;
    return E_NOTIMPL;
}

IDropTarget* RegisteredDropTarget(HWND window) {
    return static_cast<IDropTarget*>(::GetPropW(window, L"OleDropTargetInterface"));
}

}  // namespace prismonth::test_support
