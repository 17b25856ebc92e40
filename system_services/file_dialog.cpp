#include "file_dialog.h"

#include <commdlg.h>

#include <array>
#include <cstddef>

namespace prismonth {

namespace {

constexpr std::size_t kBufferLength = 255;

// The 4.0 layout, OPENFILENAME_SIZE_VERSION_400W: the structure up to its template name, without
// the later fields. Spelled out here because the header's macro is no constant expression.
constexpr DWORD kStructSize400 = offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR);
static_assert(sizeof(void*) != 4 || kStructSize400 == 76);

std::wstring TrimSpaces(std::wstring_view text) {
    const auto first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(L' ');
    return std::wstring(text.substr(first, last - first + 1));
}

std::wstring CurrentDirectory() {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) {
        return {};
    }
    std::wstring directory(length, L'\0');
    directory.resize(::GetCurrentDirectoryW(length, directory.data()));
    return directory;
}

}  // namespace

DWORD FileDialogFlags(short intSaveFilter, short intMultiSelect) {
    DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    flags |= intSaveFilter == -1 ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;
    if (intMultiSelect >= 0) {
        flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    }
    return flags;
}

std::wstring OneFileFromBuffer(std::wstring_view buffer) {
    std::wstring name;
    for (const wchar_t c : buffer) {
        if (c != L'\0') {
            name.push_back(c);
        }
    }
    return TrimSpaces(name);
}

std::wstring FileListFromBuffer(std::wstring_view buffer) {
    const auto end = buffer.find(std::wstring_view(L"\0\0", 2));
    return TrimSpaces(buffer.substr(0, end));
}

std::wstring ShowComnDialog(HWND hwndOwner, std::wstring strInitDir, const std::wstring& strFilter,
                            const std::wstring& strTitle, short& intSaveFilter, const std::wstring& strSaveDefExt,
                            short& intMultiSelect) {
    if (strInitDir.empty()) {
        strInitDir = CurrentDirectory();
    }
    // The dialog reads the list up to an empty description: close it with the second NUL.
    std::wstring filter = strFilter;
    filter.append(2, L'\0');

    std::array<wchar_t, kBufferLength> fileName{};
    std::array<wchar_t, kBufferLength> fileTitle{};

    OPENFILENAMEW ofn{};
    ofn.lStructSize = kStructSize400;
    ofn.hwndOwner = hwndOwner;
    ofn.hInstance = nullptr;
    ofn.lpstrFilter = filter.c_str();
    // No custom-filter buffer: nothing reads it back, and Wine takes an empty one for a malformed
    // filter and then lists no file types at all.
    ofn.lpstrCustomFilter = nullptr;
    ofn.nMaxCustFilter = 0;
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = fileName.data();
    ofn.nMaxFile = static_cast<DWORD>(fileName.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    ofn.lpstrInitialDir = strInitDir.c_str();
    ofn.lpstrTitle = strTitle.c_str();
    ofn.lpstrDefExt = strSaveDefExt.empty() ? nullptr : strSaveDefExt.c_str();
    ofn.Flags = FileDialogFlags(intSaveFilter, intMultiSelect);

    const bool saving = intSaveFilter != -1;
    const BOOL chosen = saving ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    if (saving) {
        // The type the user left selected, kept even when the dialog was cancelled.
        intSaveFilter = static_cast<short>(ofn.nFilterIndex);
    }
    if (!chosen) {
        return {};
    }
    const std::wstring_view buffer(fileName.data(), fileName.size());
    if (intMultiSelect < 0) {
        return OneFileFromBuffer(buffer);
    }
    intMultiSelect = static_cast<short>(ofn.nFileOffset);
    return FileListFromBuffer(buffer);
}

}  // namespace prismonth
