#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace prismonth {

// Makes a window an OLE drop target for file lists (CF_HDROP) for as long as the object lives.
// Dragging and dropping a file list answers a copy when the source offers one, and refuses it
// otherwise, as it refuses data without a file list. A drop that is accepted hands the list's
// paths, in order, to the owner; any other drop is ignored.
class FileDropRegistration {
public:
    using FilesDropped = std::function<void(const std::vector<std::wstring>& paths)>;

    FileDropRegistration() = default;
    FileDropRegistration(HWND window, FilesDropped filesDropped);
    ~FileDropRegistration();

    FileDropRegistration(FileDropRegistration&& other) noexcept;
    FileDropRegistration& operator=(FileDropRegistration&& other) noexcept;
    FileDropRegistration(const FileDropRegistration&) = delete;
    FileDropRegistration& operator=(const FileDropRegistration&) = delete;

private:
    void Revoke() noexcept;

    HWND window_ = nullptr;
};

// Whether the data holds a file list, and its paths (none when it holds no list).
bool HoldsFileList(IDataObject* data);
std::vector<std::wstring> DroppedFiles(IDataObject* data);

}  // namespace prismonth
