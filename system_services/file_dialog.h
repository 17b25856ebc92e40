#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace prismonth {

// The Open or Save As dialog. intSaveFilter -1 asks for the Open dialog; any other value for Save
// As, and then receives the file type chosen (1-based) whether the user confirmed or cancelled.
// intMultiSelect >= 0 lets the user choose several files and then receives the offset of the
// first name; the result is the folder and the names separated by NULs (just the full path when
// one file is chosen). strFilter alternates descriptions and patterns separated by single NULs.
// Returns "" when the user cancels. A dialog that fails for any other reason throws FileError
// with the dialog's error number (CommDlgExtendedError) and a description of it.
std::wstring ShowComnDialog(HWND hwndOwner, std::wstring strInitDir, const std::wstring& strFilter,
                            const std::wstring& strTitle, short& intSaveFilter, const std::wstring& strSaveDefExt,
                            short& intMultiSelect);

// A short description of a common dialog error number, which the system has no text for.
std::string FileDialogErrorDescription(DWORD error);

// The dialog's flags for the mode those two arguments ask for.
DWORD FileDialogFlags(short intSaveFilter, short intMultiSelect);

// What one chosen file's name buffer gives back: every NUL removed, then the spaces around it.
std::wstring OneFileFromBuffer(std::wstring_view buffer);
// What several chosen files give back: the buffer up to its first pair of NULs, spaces trimmed.
std::wstring FileListFromBuffer(std::wstring_view buffer);

}  // namespace prismonth
