#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prismonth {

// One entry of a file dialog's list of file types.
struct FileType {
    const wchar_t* description;  // "PRX Files (*.prx)"
    const wchar_t* pattern;      // "*.prx", or several separated by semicolons
};

// The last entry of every list: any file at all.
inline constexpr FileType kAllFiles{L"All Files (*.*)", L"*.*"};

// What every file dialog is given: its title, the file types it offers, first selected, and the
// folder it starts in (the current folder when empty).
struct FileDialogRequest {
    std::wstring_view title{};
    std::span<const FileType> fileTypes{};
    std::wstring initialFolder{};
};

// A place to save at: the path and the file type selected (0-based, in the order offered).
struct SaveDestination {
    std::wstring path;
    std::size_t fileType = 0;
};

// The Open and Save As dialogs. A dialog that fails for any reason other than a cancel throws
// FileError with the dialog's error number (CommDlgExtendedError) and a description of it.

// The Open dialog for one existing file: its full path, or nothing when the user cancels.
std::optional<std::wstring> AskFileToOpen(HWND owner, const FileDialogRequest& request);

// The Open dialog for one or more existing files of one folder: their full paths, in the order
// chosen, or nothing when the user cancels.
std::optional<std::vector<std::wstring>> AskFilesToOpen(HWND owner, const FileDialogRequest& request);

// The Save As dialog, which asks before a file is replaced. defaultExtension ("gpl", without the
// dot; none when empty) is added to a name typed without one. Nothing when the user cancels.
std::optional<SaveDestination> AskWhereToSave(HWND owner, const FileDialogRequest& request,
                                              std::wstring_view defaultExtension);

// A short description of a common dialog error number, which the system has no text for.
std::string FileDialogErrorDescription(DWORD error);

enum class FileDialogMode { OpenOne, OpenSeveral, Save };

// The dialog's flags for a mode.
DWORD FileDialogFlags(FileDialogMode mode);

// The file types as the dialog reads them: descriptions and patterns, each closed by a NUL, and
// the list by one more.
std::wstring FileTypeList(std::span<const FileType> fileTypes);

// The path of one chosen file: the buffer up to its first NUL, without the spaces around it.
std::wstring ChosenFile(std::wstring_view buffer);
// The full paths of the files of a multiple selection: the buffer holds the folder and then each
// name, each closed by a NUL and the list by one more, or only the full path when one file was
// chosen.
std::vector<std::wstring> ChosenFiles(std::wstring_view buffer);

}  // namespace prismonth
