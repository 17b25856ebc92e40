// Palettes from the main window: the module's 24 colours out to a palette file, and back as one
// step that can be undone. Nothing reaches the module until Save.

#include <algorithm>
#include <iterator>
#include <optional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "colour_tables/palette.h"
#include "commands.h"
#include "main_window.h"
#include "system_services/file_dialog.h"
#include "module_files/native_path.h"
#include "system_services/message_box.h"
#include "module_files/text_encoding.h"
#include "module_files/text_file.h"

namespace prismonth {
namespace {

// Wide text made at compile time from the core's ASCII names, so that the dialogs' file types
// cost the program no code. A text longer than its room does not compile.
struct DialogText {
    wchar_t text[40] = {};

    constexpr DialogText(std::initializer_list<std::string_view> parts) {
        std::size_t length = 0;
        for (const std::string_view part : parts) {
            for (const char c : part) text[length++] = static_cast<wchar_t>(c);
        }
    }
};

constexpr const PaletteFileType& FileTypeOf(PaletteFormat format) {
    for (const PaletteFileType& type : kPaletteFileTypes) {
        if (type.format == format) return type;
    }
    return kPaletteFileTypes.front();
}

constexpr DialogText DescriptionOf(PaletteFormat format) {
    return {FileTypeOf(format).program, " Palette (*.", FileTypeOf(format).extension, ")"};
}
constexpr DialogText PatternOf(PaletteFormat format) { return {"*.", FileTypeOf(format).extension}; }

// The formats the window reads and writes, in the core's order: all but JSON, which is for scripts.
constexpr PaletteFormat kWindowFormats[] = {PaletteFormat::Gimp, PaletteFormat::PaintNet};
constexpr DialogText kDescriptions[] = {DescriptionOf(kWindowFormats[0]), DescriptionOf(kWindowFormats[1])};
constexpr DialogText kPatterns[] = {PatternOf(kWindowFormats[0]), PatternOf(kWindowFormats[1])};
constexpr DialogText kDefaultExtension{FileTypeOf(kWindowFormats[0]).extension};

// In the order the dialogs offer them: export offers the formats, import them and any file.
constexpr FileType kPaletteDialogTypes[] = {
    {kDescriptions[0].text, kPatterns[0].text},
    {kDescriptions[1].text, kPatterns[1].text},
    kAllFiles,
};

}  // namespace

void MainWindow::AddPaletteCommands() {
    const HMENU menu = ::GetSystemMenu(window_.Get(), FALSE);
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, commands::kImport, L"Import colours...\tCtrl+I");
    ::AppendMenuW(menu, MF_STRING | MF_GRAYED, commands::kExport, L"Export colours...\tCtrl+E");
}

void MainWindow::EnablePaletteCommands(bool enabled) {
    const HMENU menu = ::GetSystemMenu(window_.Get(), FALSE);
    const UINT state = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
    ::EnableMenuItem(menu, commands::kImport, state);
    ::EnableMenuItem(menu, commands::kExport, state);
}

// A failure of a dialog or of the palette file is thrown to the window's boundary.
void MainWindow::OnExport() {
    const FileDialogRequest request{.title = L"Export colours",
                                    .fileTypes = std::span(kPaletteDialogTypes).first(std::size(kWindowFormats))};
    const std::optional<SaveDestination> destination = AskWhereToSave(window_.Get(), request, kDefaultExtension.text);
    if (!destination) return;
    const PaletteFormat format = kWindowFormats[std::min(destination->fileType, std::size(kWindowFormats) - 1)];
    WriteTextFile(destination->path,
                  WritePalette(format, document_.Colours(), NarrowToUtf8(FileNameOf(document_.Path()))));
}

void MainWindow::OnImport() {
    const std::optional<std::wstring> path =
        AskFileToOpen(window_.Get(), {.title = L"Import colours", .fileTypes = kPaletteDialogTypes});
    if (!path) return;
    const std::optional<std::string> text = ReadTextFile(*path, kPaletteMaxBytes);
    const PaletteReadResult palette = text ? ReadPalette(*text) : RefuseLongPalette();
    if (!palette.IsAccepted()) {
        ShowMessage(window_.Get(), L"Cannot import " + FileNameOf(*path) + L": " + WidenUtf8(palette.refusal) + L".",
                    MessageIcon::Error);
        return;
    }
    if (document_.SetColours(*palette.colours)) grid_.Show(document_);
}

}  // namespace prismonth
