#include "file_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <cstddef>

#include "file_error.h"

namespace prismonth {

namespace {

// Room for any path the dialog can return: one full path, or a folder and many names.
constexpr std::size_t kOneFileLength = MAX_PATH;
constexpr std::size_t kSeveralFilesLength = 32 * 1024;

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

std::string FileDialogErrorDescription(DWORD error) {
    // The common dialogs' errors have no text of the system's own.
    switch (error) {
    case CDERR_DIALOGFAILURE: return "The dialog box could not be created.";
    case CDERR_STRUCTSIZE: return "The dialog box was given a structure of the wrong size.";
    case CDERR_INITIALIZATION: return "The dialog box could not be set up, perhaps for lack of memory.";
    case CDERR_NOTEMPLATE: return "The dialog box template is missing.";
    case CDERR_NOHINSTANCE: return "The module of the dialog box template is missing.";
    case CDERR_LOADSTRFAILURE: return "A text of the dialog box could not be loaded.";
    case CDERR_FINDRESFAILURE: return "A resource of the dialog box was not found.";
    case CDERR_LOADRESFAILURE: return "A resource of the dialog box could not be loaded.";
    case CDERR_LOCKRESFAILURE: return "A resource of the dialog box could not be locked.";
    case CDERR_MEMALLOCFAILURE: return "The dialog box could not allocate memory.";
    case CDERR_MEMLOCKFAILURE: return "The dialog box could not lock memory.";
    case CDERR_NOHOOK: return "The hook procedure of the dialog box is missing.";
    case CDERR_REGISTERMSGFAIL: return "The dialog box could not register its messages.";
    case FNERR_SUBCLASSFAILURE: return "The file name box could not be set up, perhaps for lack of memory.";
    case FNERR_INVALIDFILENAME: return "The file name is not valid.";
    case FNERR_BUFFERTOOSMALL: return "The path chosen is too long.";
    default: return "The file dialog failed.";
    }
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

    std::wstring fileName(intMultiSelect < 0 ? kOneFileLength : kSeveralFilesLength, L'\0');
    std::wstring fileTitle(kOneFileLength, L'\0');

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
        // No extended error is a cancel; anything else is a failure the user must hear of.
        if (const DWORD error = ::CommDlgExtendedError(); error != 0) {
            throw FileError(error, FileDialogErrorDescription(error));
        }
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
