#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

#include "module_files/unique_handle.h"

namespace prismonth {

// A window registered as an OLE drop target, revoked when the owner goes.
using DropRegistration = UniqueHandle<HWND, &::RevokeDragDrop>;

using FilesDropped = std::function<void(const std::vector<std::wstring>& paths)>;

// Makes a window an OLE drop target for file lists (CF_HDROP). Dragging and dropping a file list
// answers a copy when the source offers one, and refuses it otherwise, as it refuses data without
// a file list. A drop that is accepted hands the list's paths, in order, to filesDropped; any
// other drop is ignored. Empty when OLE refused the registration.
DropRegistration RegisterFileDropTarget(HWND window, FilesDropped filesDropped);

// Whether the data holds a file list, and its paths (none when it holds no list).
bool HoldsFileList(IDataObject* data);
std::vector<std::wstring> DroppedFiles(IDataObject* data);

}  // namespace prismonth
