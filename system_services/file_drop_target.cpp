#include "file_drop_target.h"

#include <shellapi.h>

#include <utility>

namespace prismonth {
namespace {

FORMATETC FileListFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// The file is only read: a copy, whatever the keys held, and never a move, which would let the
// source delete it. A source that cannot let it be copied gets no drop at all, so that the cursor
// shows while dragging what the drop will do.
DWORD AcceptedEffect(DWORD offered) { return (offered & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE; }

// The storage a data object hands out, given back with ReleaseStgMedium.
struct StorageMedium {
    STGMEDIUM medium{};
    bool operator==(const StorageMedium& other) const {
        return medium.tymed == other.medium.tymed && medium.hGlobal == other.medium.hGlobal;
    }
};
void ReleaseStorageMedium(StorageMedium held) { ::ReleaseStgMedium(&held.medium); }
using UniqueStorageMedium = UniqueHandle<StorageMedium, &ReleaseStorageMedium>;

UniqueStorageMedium FileListOf(IDataObject* data) {
    FORMATETC format = FileListFormat();
    StorageMedium storage;
    return SUCCEEDED(data->GetData(&format, &storage.medium)) ? UniqueStorageMedium(storage) : UniqueStorageMedium();
}

class FileDropTarget final : public IDropTarget {
public:
    explicit FileDropTarget(FilesDropped filesDropped) : filesDropped_(std::move(filesDropped)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG remaining = ::InterlockedDecrement(&references_);
        if (remaining == 0) delete this;
        return static_cast<ULONG>(remaining);
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        acceptable_ = data != nullptr && HoldsFileList(data);
        *effect = acceptable_ ? AcceptedEffect(*effect) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = acceptable_ ? AcceptedEffect(*effect) : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override {
        acceptable_ = false;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        acceptable_ = false;
        *effect = data != nullptr && HoldsFileList(data) ? AcceptedEffect(*effect) : DROPEFFECT_NONE;
        if (*effect == DROPEFFECT_NONE) {
            return S_OK;
        }
        try {
            filesDropped_(DroppedFiles(data));
        } catch (...) {
            return E_UNEXPECTED;  // nothing may cross back into OLE
        }
        return S_OK;
    }

private:
    ~FileDropTarget() = default;

    LONG references_ = 1;
    bool acceptable_ = false;
    FilesDropped filesDropped_;
};

}  // namespace

bool HoldsFileList(IDataObject* data) {
    FORMATETC format = FileListFormat();
    return data->QueryGetData(&format) == S_OK;
}

std::vector<std::wstring> DroppedFiles(IDataObject* data) {
    const UniqueStorageMedium storage = FileListOf(data);
    std::vector<std::wstring> paths;
    if (!storage) return paths;
    const auto list = static_cast<HDROP>(storage.Get().medium.hGlobal);
    const UINT count = ::DragQueryFileW(list, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(::DragQueryFileW(list, i, nullptr, 0) + 1, L'\0');
        path.resize(::DragQueryFileW(list, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(std::move(path));
    }
    return paths;
}

DropRegistration RegisterFileDropTarget(HWND window, FilesDropped filesDropped) {
    auto* target = new FileDropTarget(std::move(filesDropped));
    // OLE holds its own reference to the target until the registration is revoked.
    DropRegistration registration(SUCCEEDED(::RegisterDragDrop(window, target)) ? window : nullptr);
    target->Release();
    return registration;
}

}  // namespace prismonth
