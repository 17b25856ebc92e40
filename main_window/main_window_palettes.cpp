// Palettes from the main window: the module's 24 colours out to a palette file, and back as one
// step that can be undone. Nothing reaches the module until Save.

#include <optional>
#include <string>

#include "colour_tables/palette.h"
#include "commands.h"
#include "main_window.h"
#include "system_services/file_dialog.h"
#include "system_services/file_error.h"
#include "system_services/message_box.h"
#include "system_services/text_encoding.h"
#include "system_services/text_file.h"

namespace prismonth {
namespace {

using namespace std::string_literals;  // a literal with "s" keeps its NULs

// The file types, in the order the dialogs offer them; the first two are also the export formats.
const std::wstring kExportFilter = L"GIMP Palette (*.gpl)\0*.gpl\0Paint.NET Palette (*.txt)\0*.txt"s;
const std::wstring kImportFilter = kExportFilter + L"\0All Files (*.*)\0*.*"s;
constexpr short kPaintNetFilter = 2;

std::wstring FileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

void MainWindow::AddPaletteCommands() {
    const HMENU menu = ::GetSystemMenu(window_, FALSE);
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, commands::kImport, L"Import colours...\tCtrl+I");
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, commands::kExport, L"Export colours...\tCtrl+E");
}

void MainWindow::EnablePaletteCommands(bool enabled) {
    const HMENU menu = ::GetSystemMenu(window_, FALSE);
    const UINT state = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(menu, commands::kImport, state);
    ::EnableMenuItem(menu, commands::kExport, state);
}

void MainWindow::OnExport() {
    if (!document_.IsLoaded()) return;
    short intSaveFilter = 1;    // the Save As dialog, GIMP palettes first
    short intMultiSelect = -1;  // one file
    try {
        const std::wstring path = ShowComnDialog(window_, L"", kExportFilter, L"Export colours", intSaveFilter,
                                                 L"gpl", intMultiSelect);
        if (path.empty()) return;
        const PaletteFormat format = intSaveFilter == kPaintNetFilter ? PaletteFormat::PaintNet : PaletteFormat::Gimp;
        WriteTextFile(path, WritePalette(format, document_.Colours(), NarrowToUtf8(FileNameOf(document_.Path()))));
    } catch (const FileError& failure) {  // the dialog's own failure, or the file's
        ShowErrorBox(failure);
    }
}

void MainWindow::OnImport() {
    if (!document_.IsLoaded()) return;
    short intSaveFilter = -1;   // the Open dialog
    short intMultiSelect = -1;  // one file
    try {
        const std::wstring path =
            ShowComnDialog(window_, L"", kImportFilter, L"Import colours", intSaveFilter, L"", intMultiSelect);
        if (path.empty()) return;
        const std::optional<std::string> text = ReadTextFile(path, kPaletteMaxBytes);
        const PaletteReadResult palette = text ? ReadPalette(*text) : RefuseLongPalette();
        if (!palette.Taken()) {
            ShowMessage(window_, L"Cannot import " + FileNameOf(path) + L": " + WidenUtf8(palette.refusal) + L".",
                        MessageIcon::Error);
            return;
        }
        if (document_.SetColours(*palette.colours)) ShowDocument();
    } catch (const FileError& failure) {
        ShowErrorBox(failure);
    }
}

}  // namespace prismonth
