#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

namespace prismonth::test_support {

// What a drag source hands over: data of one clipboard format in global memory.
class TestDataObject final : public IDataObject {
public:
    // A file list (CF_HDROP) with these paths, in order.
    static TestDataObject* FileList(const std::vector<std::wstring>& paths);
    // Plain text (CF_UNICODETEXT).
    static TestDataObject* Text(const std::wstring& text);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    TestDataObject(CLIPFORMAT format, std::vector<BYTE> bytes) : format_(format), bytes_(std::move(bytes)) {}
    ~TestDataObject() = default;

    LONG references_ = 1;
    CLIPFORMAT format_;
    std::vector<BYTE> bytes_;
};

// The drop target that the window registered, as OLE would find it.
IDropTarget* RegisteredDropTarget(HWND window);

}  // namespace prismonth::test_support
