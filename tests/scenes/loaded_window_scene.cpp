// Not a test: the scene of the README's second picture (scripts/screenshot.sh). The real window,
// in this process, with a module of pleasant colours loaded and a swatch focused, its keyboard cue
// shown, until the window is closed.
//
//     loaded_window_scene.exe [FOLDER]    writes FOLDER\vshmain.prx (by default in the temporary folder)

#include <windows.h>

#include <array>
#include <filesystem>

#include "main_window/control_ids.h"
#include "main_window/main_window.h"
#include "main_window/message_loop.h"
#include "support/module_fixture.h"
#include "system_services/ole_session.h"

namespace {

using prismonth::ColourValue;

// The months' text colours through the seasons, and a deeper shade of each for the context colours.
constexpr std::array<ColourValue, 12> kTextColours = {
    RGB(91, 155, 213), RGB(150, 130, 210), RGB(110, 190, 120), RGB(240, 140, 170), RGB(80, 180, 90),  RGB(250, 200, 60),
    RGB(60, 170, 230), RGB(245, 150, 60),  RGB(220, 170, 70),  RGB(215, 100, 40),  RGB(150, 80, 110), RGB(40, 120, 80),
};

std::array<ColourValue, 12> Deeper(const std::array<ColourValue, 12>& colours) {
    std::array<ColourValue, 12> deeper{};
    for (std::size_t m = 0; m < colours.size(); ++m) {
        deeper[m] = RGB(GetRValue(colours[m]) * 3 / 5, GetGValue(colours[m]) * 3 / 5, GetBValue(colours[m]) * 3 / 5);
    }
    return deeper;
}

constexpr int kFocusedSwatch = prismonth::control_ids::kTextSwatchBase + 5;  // June's text colour

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "Prismonth scene";
    std::filesystem::create_directories(folder);
    const std::filesystem::path module = folder / "vshmain.prx";
    prismonth::test_support::WriteWholeFile(
        module, prismonth::test_support::MakeModuleImage(
                    prismonth::ModuleBuild::First, 7, prismonth::test_support::TableOfColours(kTextColours),
                    prismonth::test_support::TableOfColours(Deeper(kTextColours))));

    const prismonth::OleSession ole = prismonth::InitializeOle();
    const auto window = prismonth::MainWindow::Create(::GetModuleHandleW(nullptr));
    if (!window) {
        return 1;
    }
    window->OpenModuleFile(module.wstring());
    ::SetFocus(::GetDlgItem(window->Handle(), kFocusedSwatch));
    // As after a key press: focus cues shown.
    ::SendMessageW(window->Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    return prismonth::RunMessageLoop(*window);
}
