#include "support/program_path.h"

#include <windows.h>

namespace prismonth::test_support {
namespace {

std::wstring ParentOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

std::wstring LastPartOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

}  // namespace

std::wstring ProgramPath() {
    std::wstring self(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()))) == self.size()) {
        self.resize(self.size() * 2);
    }
    self.resize(length);
    const std::wstring testFolder = ParentOf(self);
    const std::wstring parent = ParentOf(testFolder);
    std::wstring program = parent;
    if (LastPartOf(parent) == L"tests") {  // build/tests/Release/x.exe -> build/Release/Prismonth.exe
        program = ParentOf(parent);
        program.append(L"\\").append(LastPartOf(testFolder));
    }
    return program.append(L"\\Prismonth.exe");
}

}  // namespace prismonth::test_support
