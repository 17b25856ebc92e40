#pragma once

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "module_files/unique_handle.h"

namespace prismonth::test_support {

// A file of the build beside Prismonth.exe, where both programs are built.
std::wstring BuiltFile(std::wstring_view name);

// A test's name for the program's file: its letters and digits before the extension.
std::string TestName(std::wstring_view file);

// A program's file mapped for reading its resources only: nothing in it runs.
class ProgramImage {
public:
    explicit ProgramImage(const std::wstring& path);

    bool Loaded() const { return static_cast<bool>(module_); }

    // The resource's bytes, empty when it is missing.
    std::string_view Resource(LPCWSTR type, WORD id) const;

private:
    UniqueHandle<HMODULE, &::FreeLibrary> module_;
};

// The activation context that Windows makes from a program's manifest when the program starts:
// what the loader itself reads of it.
class ActivationContext {
public:
    explicit ActivationContext(const std::wstring& program);

    bool Made() const { return static_cast<bool>(context_); }
    // GetLastError when the context could not be made.
    DWORD Error() const { return error_; }

    // The text of a setting of the manifest's windowsSettings, by its namespace; nothing when the
    // manifest has no such setting in that namespace.
    std::optional<std::wstring> Setting(const wchar_t* xmlNamespace, const wchar_t* name) const;

    // requestedExecutionLevel: ACTCTX_RUN_LEVEL_UNSPECIFIED when there is none.
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION RunLevel() const;

    // The ids of the systems that supportedOS names, as {xxxxxxxx-...} in lower case.
    std::set<std::wstring> SupportedSystems() const;

private:
    UniqueHandle<HANDLE, &::ReleaseActCtx, -1> context_;
    DWORD error_ = 0;
};

// The program's version block, empty when it has none.
std::vector<BYTE> VersionBlock(const std::wstring& program);

}  // namespace prismonth::test_support
