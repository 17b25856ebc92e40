// Palettes from the main window: the module's 24 colours out to a palette file, and back as one
// step that can be undone. Nothing reaches the module until Save.

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "colour_tables/palette.h"
#include "commands.h"
#include "main_window.h"
#include "system_services/file_dialog.h"
#include "module_files/file_error.h"
#include "module_files/native_path.h"
#include "system_services/message_box.h"
#include "module_files/text_encoding.h"
#include "module_files/text_file.h"

namespace prismonth {
namespace {

// The file types, in the order the dialogs offer them: export offers the palette formats, in the
// order of kExportFormats; import all of them.
constexpr FileType kPaletteFileTypes[] = {
    {L"GIMP Palette (*.gpl)", L"*.gpl"},
    {L"Paint.NET Palette (*.txt)", L"*.txt"},
    kAllFiles,
};
constexpr PaletteFormat kExportFormats[] = {PaletteFormat::Gimp, PaletteFormat::PaintNet};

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
    try {
        const FileDialogRequest request{.title = L"Export colours",
                                        .fileTypes = std::span(kPaletteFileTypes).first(std::size(kExportFormats))};
        const std::optional<SaveDestination> destination = AskWhereToSave(window_, request, L"gpl");
        if (!destination) return;
        const PaletteFormat format = kExportFormats[std::min(destination->fileType, std::size(kExportFormats) - 1)];
        WriteTextFile(destination->path,
                      WritePalette(format, document_.Colours(), NarrowToUtf8(FileNameOf(document_.Path()))));
    } catch (const FileError& failure) {  // the dialog's own failure, or the file's
        ShowErrorBox(window_, failure);
    }
}

void MainWindow::OnImport() {
    if (!document_.IsLoaded()) return;
    try {
        const std::optional<std::wstring> path =
            AskFileToOpen(window_, {.title = L"Import colours", .fileTypes = kPaletteFileTypes});
        if (!path) return;
        const std::optional<std::string> text = ReadTextFile(*path, kPaletteMaxBytes);
        const PaletteReadResult palette = text ? ReadPalette(*text) : RefuseLongPalette();
        if (!palette.Taken()) {
            ShowMessage(window_, L"Cannot import " + FileNameOf(*path) + L": " + WidenUtf8(palette.refusal) + L".",
                        MessageIcon::Error);
            return;
        }
        if (document_.SetColours(*palette.colours)) grid_.Show(document_);
    } catch (const FileError& failure) {
        ShowErrorBox(window_, failure);
    }
}

}  // namespace prismonth
