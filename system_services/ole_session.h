#pragma once

#include <ole2.h>

#include "module_files/unique_handle.h"

namespace prismonth {

// OLE for the calling thread (drag and drop needs it) while the owner lives; empty when
// OleInitialize failed, which then must not be paired with OleUninitialize.
inline void UninitializeOle(bool) { ::OleUninitialize(); }
using OleSession = UniqueHandle<bool, &UninitializeOle, false>;

[[nodiscard]] inline OleSession InitializeOle() { return OleSession(SUCCEEDED(::OleInitialize(nullptr))); }

}  // namespace prismonth
