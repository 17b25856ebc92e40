#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "colour_tables/palette.h"
#include "main_window/commands.h"
#include "main_window/control_ids.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::ContextColourOf;
using test_support::DialogWatcher;
using test_support::TextColourOf;

std::string Text(const test_support::Bytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    test_support::Bytes bytes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
    test_support::WriteWholeFile(path, bytes);
}

// The fixture's colours as the window holds them after a load.
ModuleColours FixtureColours() {
    ModuleColours colours;
    for (int m = 0; m < 12; ++m) {
        colours.text[static_cast<std::size_t>(m)] = TextColourOf(m);
        colours.context[static_cast<std::size_t>(m)] = ContextColourOf(m);
    }
    return colours;
}

// Another theme: every colour different from the fixture's.
ModuleColours Theme() {
    ModuleColours colours;
    for (std::size_t m = 0; m < 12; ++m) {
        colours.text[m] = RGB(200, 10 * m, 255 - m);
        colours.context[m] = RGB(7 * m, 250, 100);
    }
    return colours;
}

// Each of the 24 colours in the module's order, as line(red, green, blue) writes it.
template <typename Line>
std::string EachColour(const ModuleColours& colours, Line line) {
    std::string text;
    for (const MonthColours* column : {&colours.text, &colours.context}) {
        for (const ColourValue colour : *column)
            text += line(colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    }
    return text;
}

// Palette files written here by hand, not by the program's writer, so that an import is checked
// against colours that do not pass through the program's own palette code on the way in.
std::string HandWrittenGimpPalette(const ModuleColours& colours) {
    return "GIMP Palette\nName: theme\n#\n" + EachColour(colours, [](unsigned red, unsigned green, unsigned blue) {
               char line[32];
               std::snprintf(line, sizeof line, "%3u %3u %3u\tcolour\n", red, green, blue);
               return std::string(line);
           });
}

std::string HandWrittenPaintNetPalette(const ModuleColours& colours) {
    return "; theme\r\n" + EachColour(colours, [](unsigned red, unsigned green, unsigned blue) {
               char line[16];
               std::snprintf(line, sizeof line, "FF%02X%02X%02X\r\n", red, green, blue);
               return std::string(line);
           });
}

class PaletteExchange : public test_support::ModuleWindowTest {
protected:
    void LoadFixture() {
        module_ = WriteModule(L"vshmain.prx", 2);
        ASSERT_TRUE(Open(module_).empty());
        ::SetFocus(Control(kFileBox));
    }

    UINT MenuState(int command) const {
        return ::GetMenuState(::GetSystemMenu(Window(), FALSE), static_cast<UINT>(command), MF_BYCOMMAND);
    }

    std::filesystem::path module_;
};

TEST_F(PaletteExchange, TheSystemMenuOffersImportAndExportOnceAModuleIsLoaded) {
    for (const int command : {commands::kImport, commands::kExport}) {
        ASSERT_NE(MenuState(command), static_cast<UINT>(-1)) << command;
        EXPECT_NE(MenuState(command) & MF_GRAYED, 0u) << command;
    }
    wchar_t text[64] = {};
    ::GetMenuStringW(::GetSystemMenu(Window(), FALSE), commands::kImport, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), L"Import colours...\tCtrl+I");
    ::GetMenuStringW(::GetSystemMenu(Window(), FALSE), commands::kExport, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(text), L"Export colours...\tCtrl+E");

    // Before a load the shortcuts ask nothing.
    DialogWatcher watcher([](HWND dialog) { test_support::PressUntilClosed(dialog, IDCANCEL); });
    PressKey('I', kCtrl);
    PressKey('E', kCtrl);
    watcher.Finish();
    EXPECT_EQ(watcher.DialogCount(), 0);

    LoadFixture();
    for (const int command : {commands::kImport, commands::kExport}) {
        EXPECT_EQ(MenuState(command) & MF_GRAYED, 0u) << command;
    }
}

struct ExportCase {
    const char* name;
    int fileType;          // 0-based in the dialog's list
    const wchar_t* typed;  // the name the user types
    const wchar_t* saved;  // the file that results
    PaletteFormat format;
};

std::ostream& operator<<(std::ostream& out, const ExportCase& c) { return out << c.name; }

class Exporting : public PaletteExchange, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(Exporting, WritesTheChosenFormatWithItsExtension) {
    LoadFixture();
    std::vector<std::wstring> types;
    std::wstring title;
    const auto typedPath = (folder_ / GetParam().typed).wstring();
    const auto answer = [&](HWND dialog) {
        title = test_support::WindowText(dialog);
        for (int tries = 0; tries < 100 && types.empty(); ++tries) {
            ::Sleep(20);
            types = test_support::FileTypes(dialog);
        }
        test_support::ConfirmFileName(typedPath, GetParam().fileType)(dialog);
    };
    EXPECT_EQ(PressKeyAnswering('E', kCtrl, {answer}), 1);
    EXPECT_EQ(title, L"Export colours");
    EXPECT_EQ(types, (std::vector<std::wstring>{L"GIMP Palette (*.gpl)", L"Paint.NET Palette (*.txt)"}));

    const auto saved = folder_ / GetParam().saved;
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    EXPECT_EQ(Text(test_support::ReadWholeFile(saved)),
              WritePalette(GetParam().format, FixtureColours(), "vshmain.prx"));
}

INSTANTIATE_TEST_SUITE_P(Formats, Exporting,
                         ::testing::Values(ExportCase{"Gimp", 0, L"theme", L"theme.gpl", PaletteFormat::Gimp},
                                           ExportCase{"PaintNet", 1, L"theme", L"theme.txt", PaletteFormat::PaintNet},
                                           ExportCase{"GimpNamed", 0, L"mine.gpl", L"mine.gpl", PaletteFormat::Gimp}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteExchange, ExportAsksBeforeReplacingAFile) {
    LoadFixture();
    const auto existing = folder_ / L"old.gpl";
    WriteText(existing, "kept");
    // The name, then No to the question, then the dialog, back again, cancelled.
    std::optional<test_support::SeenMessageBox> prompt;
    const auto refuseThenCancel = [&](HWND dialog) {
        if (!test_support::IsMessageBox(dialog)) return;
        prompt = test_support::ReadMessageBox(dialog);
        const HWND fileDialog = ::GetWindow(dialog, GW_OWNER);
        test_support::PressUntilClosed(dialog, IDNO);
        test_support::PressUntilClosed(fileDialog, IDCANCEL);
    };
    EXPECT_EQ(PressKeyAnswering('E', kCtrl, {test_support::ConfirmFileName(existing.wstring()), refuseThenCancel}), 2);
    ASSERT_TRUE(prompt.has_value());
    EXPECT_NE(prompt->text.find(L"replace"), std::wstring::npos) << prompt->text;
    EXPECT_EQ(Text(test_support::ReadWholeFile(existing)), "kept");
}

TEST_F(PaletteExchange, AnExportThatCannotWriteShowsTheErrorBox) {
    LoadFixture();
    const auto locked = folder_ / L"locked.gpl";
    WriteText(locked, "kept");
    const HANDLE lock = ::CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const auto replace = [](HWND dialog) {
        if (test_support::IsMessageBox(dialog)) test_support::PressUntilClosed(dialog, IDYES);
    };
    std::vector<test_support::SeenMessageBox> seen;
    EXPECT_EQ(PressKeyAnswering('E', kCtrl,
                                {test_support::ConfirmFileName(locked.wstring()), replace,
                                 test_support::AcknowledgeMessageBoxes(seen)}),
              3);
    ::CloseHandle(lock);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].icon, test_support::Icon::Error);
    EXPECT_EQ(seen[0].text.rfind(L"Error 32 occurred! (", 0), 0u) << seen[0].text;
    EXPECT_EQ(Text(test_support::ReadWholeFile(locked)), "kept");
}

TEST_F(PaletteExchange, AnImportIsOneStepAndWritesNothing) {
    LoadFixture();
    const test_support::Bytes moduleBefore = test_support::ReadWholeFile(module_);
    const auto palette = folder_ / L"theme.txt";
    WriteText(palette, HandWrittenPaintNetPalette(Theme()));

    std::wstring title;
    std::vector<std::wstring> types;
    const auto answer = [&](HWND dialog) {
        title = test_support::WindowText(dialog);
        for (int tries = 0; tries < 100 && types.empty(); ++tries) {
            ::Sleep(20);
            types = test_support::FileTypes(dialog);
        }
        test_support::ConfirmFileName(palette.wstring())(dialog);
    };
    EXPECT_EQ(PressKeyAnswering('I', kCtrl, {answer}), 1);
    EXPECT_EQ(title, L"Import colours");
    EXPECT_EQ(types,
              (std::vector<std::wstring>{L"GIMP Palette (*.gpl)", L"Paint.NET Palette (*.txt)", L"All Files (*.*)"}));
    EXPECT_EQ(window_->Document().Colours(), Theme());
    EXPECT_EQ(TextSwatch(4), Theme().text[4]);
    EXPECT_EQ(ContextSwatch(11), Theme().context[11]);
    EXPECT_TRUE(test_support::ReadWholeFile(module_) == moduleBefore);

    PressKey('Z', kCtrl);
    EXPECT_EQ(window_->Document().Colours(), FixtureColours());
    EXPECT_FALSE(window_->Document().CanUndo());
}

TEST_F(PaletteExchange, TheSystemMenuImportsToo) {
    LoadFixture();
    const auto palette = folder_ / L"theme.gpl";
    WriteText(palette, HandWrittenGimpPalette(Theme()));
    DialogWatcher watcher(test_support::ConfirmFileName(palette.wstring()));
    ::PostMessageW(Window(), WM_SYSCOMMAND, commands::kImport, 0);
    PumpMessages();
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    EXPECT_EQ(window_->Document().Colours(), Theme());
}

TEST_F(PaletteExchange, ExportThenImportChangesNothing) {
    LoadFixture();
    const test_support::Bytes moduleBefore = test_support::ReadWholeFile(module_);
    const auto palette = (folder_ / L"same.gpl").wstring();
    EXPECT_EQ(PressKeyAnswering('E', kCtrl, {test_support::ConfirmFileName(palette)}), 1);
    EXPECT_EQ(PressKeyAnswering('I', kCtrl, {test_support::ConfirmFileName(palette)}), 1);
    EXPECT_FALSE(window_->Document().CanUndo());
    EXPECT_TRUE(MessagesDuring([&] { Click(kSave); }).size() == 1);
    EXPECT_TRUE(test_support::ReadWholeFile(module_) == moduleBefore);
}

struct RefusedCase {
    const char* name;
    std::string palette;
    std::wstring message;
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class RefusedPalettes : public PaletteExchange, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPalettes, SayWhyAndChangeNothing) {
    LoadFixture();
    const auto palette = folder_ / L"bad.gpl";
    WriteText(palette, GetParam().palette);
    std::vector<test_support::SeenMessageBox> seen;
    DialogWatcher watcher(test_support::InTurn(
        {test_support::ConfirmFileName(palette.wstring()), test_support::AcknowledgeMessageBoxes(seen)}));
    PressKey('I', kCtrl);
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"Prismonth");
    EXPECT_EQ(seen[0].icon, test_support::Icon::Error);
    EXPECT_EQ(seen[0].text, GetParam().message);
    EXPECT_EQ(window_->Document().Colours(), FixtureColours());
    EXPECT_FALSE(window_->Document().CanUndo());
}

std::string GimpWithColours(int count, const std::string& extraLine = "") {
    std::string text = "GIMP Palette\nName: x\n#\n";
    for (int i = 0; i < count; ++i) text += "  1   2   3\tc\n";
    return text + extraLine;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPalettes,
    ::testing::Values(RefusedCase{"TwentyThree", GimpWithColours(23),
                                  L"Cannot import bad.gpl: the palette holds 23 colours, not 24."},
                      RefusedCase{"TwentyFive", GimpWithColours(25),
                                  L"Cannot import bad.gpl: the palette holds 25 colours, not 24."},
                      RefusedCase{"OutOfRange", "GIMP Palette\nName: x\n#\n  1   2 256\tc\n",
                                  L"Cannot import bad.gpl: line 4: expected three numbers from 0 to 255."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace prismonth
