#include "message_box.h"

#include <new>
#include <string>

#include "module_files/file_error.h"
#include "module_files/text_encoding.h"

namespace prismonth {
namespace {

FileError CurrentFailure() {
    try {
        throw;
    } catch (const FileError& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return FileError(ERROR_NOT_ENOUGH_MEMORY, "Not enough memory.");
    } catch (...) {
        return FileError(ERROR_INTERNAL_ERROR, "An internal error occurred.");
    }
}

}  // namespace

void ShowMessage(HWND owner, std::wstring_view text, MessageIcon icon) {
    const std::wstring prompt(text);
    ::MessageBoxW(owner, prompt.c_str(), kApplicationTitle, MB_OK | static_cast<UINT>(icon));
}

void ShowErrorBox(HWND owner, const FileError& failure) {
    const std::wstring text = L"Error " + WidenUtf8(std::to_string(failure.Number())) + L" occurred! (" +
                              WidenUtf8(failure.Description()) + L")";
    ShowMessage(owner, text, MessageIcon::Error);
}

void ShowErrorBoxForCurrentException(HWND owner) noexcept {
    try {
        ShowErrorBox(owner, CurrentFailure());
    } catch (...) {
        // Not even the box could be made: the least that still tells the user something failed.
        ::MessageBeep(MB_ICONERROR);
    }
}

}  // namespace prismonth
