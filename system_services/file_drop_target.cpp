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

// The storage a data object hands out, released at the end of the scope.
class ScopedStorageMedium {
public:
    explicit ScopedStorageMedium(IDataObject* data) {
        FORMATETC format = FileListFormat();
        obtained_ = SUCCEEDED(data->GetData(&format, &medium_));
    }
    ~ScopedStorageMedium() {
        if (obtained_) ::ReleaseStgMedium(&medium_);
    }
    ScopedStorageMedium(const ScopedStorageMedium&) = delete;
    ScopedStorageMedium& operator=(const ScopedStorageMedium&) = delete;

    HDROP FileList() const { return obtained_ ? static_cast<HDROP>(medium_.hGlobal) : nullptr; }

private:
    STGMEDIUM medium_{};
    bool obtained_ = false;
};

class FileDropTarget final : public IDropTarget {
public:
    explicit FileDropTarget(FileDropRegistration::FilesDropped filesDropped) : filesDropped_(std::move(filesDropped)) {}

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
    FileDropRegistration::FilesDropped filesDropped_;
};

}  // namespace

bool HoldsFileList(IDataObject* data) {
    FORMATETC format = FileListFormat();
    return data->QueryGetData(&format) == S_OK;
}

std::vector<std::wstring> DroppedFiles(IDataObject* data) {
    const ScopedStorageMedium medium(data);
    std::vector<std::wstring> paths;
    if (medium.FileList() == nullptr) return paths;
    const UINT count = ::DragQueryFileW(medium.FileList(), 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(::DragQueryFileW(medium.FileList(), i, nullptr, 0) + 1, L'\0');
        path.resize(::DragQueryFileW(medium.FileList(), i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(std::move(path));
    }
    return paths;
}

FileDropRegistration::FileDropRegistration(HWND window, FilesDropped filesDropped) {
    auto* target = new FileDropTarget(std::move(filesDropped));
    if (SUCCEEDED(::RegisterDragDrop(window, target))) {
        window_ = window;  // OLE holds its own reference until the registration is revoked
    }
    target->Release();
}

FileDropRegistration::~FileDropRegistration() { Revoke(); }

FileDropRegistration::FileDropRegistration(FileDropRegistration&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)) {}

FileDropRegistration& FileDropRegistration::operator=(FileDropRegistration&& other) noexcept {
    if (this != &other) {
        Revoke();
        window_ = std::exchange(other.window_, nullptr);
    }
    return *this;
}

void FileDropRegistration::Revoke() noexcept {
    if (window_ != nullptr) {
        ::RevokeDragDrop(std::exchange(window_, nullptr));
    }
}

}  // namespace prismonth
