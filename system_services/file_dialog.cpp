#include "file_dialog.h"

#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "module_files/file_error.h"

namespace prismonth {

namespace {

// Room for any path the dialog can return: one full path, or a folder and many names.
constexpr std::size_t kOneFileLength = MAX_PATH;
constexpr std::size_t kSeveralFilesLength = 32 * 1024;

// The 4.0 layout, OPENFILENAME_SIZE_VERSION_400W: the structure up to its template name, without
// the later fields. Spelled out here because the header's macro is no constant expression.
constexpr DWORD kStructSize400 = offsetof(OPENFILENAMEW, lpTemplateName) + sizeof(LPCWSTR);
static_assert(sizeof(void*) != 4 || kStructSize400 == 76);

std::wstring CurrentDirectory() {
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) {
        return {};
    }
    std::wstring directory(length, L'\0');
    directory.resize(::GetCurrentDirectoryW(length, directory.data()));
    return directory;
}

// A path without the spaces, tabs and line breaks typed around it; those inside it stay.
std::wstring_view TrimSpaces(std::wstring_view path) {
    constexpr std::wstring_view kSpaces = L" \t\r\n\f\v";
    const std::size_t first = path.find_first_not_of(kSpaces);
    if (first == std::wstring_view::npos) return {};
    return path.substr(first, path.find_last_not_of(kSpaces) - first + 1);
}

}  // namespace

DWORD FileDialogFlags(FileDialogMode mode) {
    DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    switch (mode) {
    case FileDialogMode::OpenOne: return flags | OFN_FILEMUSTEXIST;
    case FileDialogMode::OpenSeveral: return flags | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    case FileDialogMode::Save: return flags | OFN_OVERWRITEPROMPT;
    }
    return flags;
}

std::wstring FileTypeList(std::span<const FileType> fileTypes) {
    std::wstring list;
    for (const FileType& type : fileTypes) {
        list.append(type.description).push_back(L'\0');
        list.append(type.pattern).push_back(L'\0');
    }
    list.push_back(L'\0');
    return list;
}

std::wstring ChosenFile(std::wstring_view buffer) {
    return std::wstring(TrimSpaces(buffer.substr(0, buffer.find(L'\0'))));
}

std::vector<std::wstring> ChosenFiles(std::wstring_view buffer) {
    std::vector<std::wstring> parts;
    while (!buffer.empty() && buffer.front() != L'\0') {
        const std::size_t end = std::min(buffer.find(L'\0'), buffer.size());
        parts.emplace_back(buffer.substr(0, end));
        buffer.remove_prefix(std::min(end + 1, buffer.size()));
    }
    if (parts.size() <= 1) {
        return parts;  // nothing, or the full path of the one file chosen
    }
    // A folder at the top of a drive ends in its own separator.
    std::wstring folder = std::move(parts.front());
    if (folder.back() != L'\\') {
        folder.push_back(L'\\');
    }
    std::vector<std::wstring> paths;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        paths.push_back(folder + parts[i]);
    }
    return paths;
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

namespace {

struct DialogAnswer {
    std::wstring buffer;   // what the dialog wrote into the file name buffer
    std::size_t fileType;  // 0-based
};

// One call of the Open or Save As dialog: the filled buffer, or nothing for a cancel.
std::optional<DialogAnswer> RunFileDialog(HWND owner, const FileDialogRequest& request, FileDialogMode mode,
                                          std::wstring_view defaultExtension) {
    const std::wstring folder = request.initialFolder.empty() ? CurrentDirectory() : request.initialFolder;
    const std::wstring title(request.title);
    const std::wstring extension(defaultExtension);
    const std::wstring fileTypes = FileTypeList(request.fileTypes);
    std::wstring fileName(mode == FileDialogMode::OpenSeveral ? kSeveralFilesLength : kOneFileLength, L'\0');
    std::wstring fileTitle(kOneFileLength, L'\0');

    OPENFILENAMEW ofn{};
    ofn.lStructSize = kStructSize400;
    ofn.hwndOwner = owner;
    ofn.hInstance = nullptr;
    ofn.lpstrFilter = fileTypes.c_str();
    // No custom-filter buffer: nothing reads it back, and Wine takes an empty one for a malformed
    // filter and then lists no file types at all.
    ofn.lpstrCustomFilter = nullptr;
    ofn.nMaxCustFilter = 0;
    ofn.nFilterIndex = 0;
    ofn.lpstrFile = fileName.data();
    ofn.nMaxFile = static_cast<DWORD>(fileName.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    ofn.Flags = FileDialogFlags(mode);

    const BOOL chosen = mode == FileDialogMode::Save ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn);
    if (!chosen) {
        // No extended error is a cancel; anything else is a failure the user must hear of.
        if (const DWORD error = ::CommDlgExtendedError(); error != 0) {
            throw FileError(error, FileDialogErrorDescription(error));
        }
        return std::nullopt;
    }
    // nFilterIndex counts the types from 1.
    return DialogAnswer{std::move(fileName), ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0};
}

}  // namespace

std::optional<std::wstring> AskFileToOpen(HWND owner, const FileDialogRequest& request) {
    const std::optional<DialogAnswer> answer = RunFileDialog(owner, request, FileDialogMode::OpenOne, {});
    if (!answer) return std::nullopt;
    std::wstring path = ChosenFile(answer->buffer);
    if (path.empty()) return std::nullopt;
    return path;
}

std::optional<std::vector<std::wstring>> AskFilesToOpen(HWND owner, const FileDialogRequest& request) {
    const std::optional<DialogAnswer> answer = RunFileDialog(owner, request, FileDialogMode::OpenSeveral, {});
    if (!answer) return std::nullopt;
    std::vector<std::wstring> paths = ChosenFiles(answer->buffer);
    if (paths.empty()) return std::nullopt;
    return paths;
}

std::optional<SaveDestination> AskWhereToSave(HWND owner, const FileDialogRequest& request,
                                              std::wstring_view defaultExtension) {
    const std::optional<DialogAnswer> answer = RunFileDialog(owner, request, FileDialogMode::Save, defaultExtension);
    if (!answer) return std::nullopt;
    std::wstring path = ChosenFile(answer->buffer);
    if (path.empty()) return std::nullopt;
    return SaveDestination{std::move(path), answer->fileType};
}

}  // namespace prismonth
