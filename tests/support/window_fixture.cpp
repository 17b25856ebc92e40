#include "support/window_fixture.h"

#include "main_window/control_ids.h"
#include "main_window/swatch.h"
#include "colour_tables/colour_conversion.h"

namespace prismonth::test_support {

void WindowTest::SetUp() {
    window_ = MainWindow::Create(::GetModuleHandleW(nullptr));
    ASSERT_TRUE(window_ != nullptr);
    PumpMessages();
}

void WindowTest::TearDown() {
    window_.reset();
    // Leaves no WM_QUIT behind: it would end the next test's message boxes at once.
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) ::DispatchMessageW(&message);
    }
}

COLORREF WindowTest::TextSwatch(int month) const {
    return GetSwatchColour(Control(control_ids::kTextSwatchBase + month));
}

COLORREF WindowTest::ContextSwatch(int month) const {
    return GetSwatchColour(Control(control_ids::kContextSwatchBase + month));
}

std::wstring WindowTest::FileBoxText() const { return WindowText(Control(control_ids::kFileBox)); }

void WindowTest::Click(int id) {
    ::SendMessageW(Control(id), BM_CLICK, 0, 0);
    PumpMessages();
}

void WindowTest::PressKey(WORD key, int modifiers) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE before[2] = {keys[VK_CONTROL], keys[VK_SHIFT]};
    keys[VK_CONTROL] = (modifiers & kCtrl) != 0 ? 0x80 : 0;
    keys[VK_SHIFT] = (modifiers & kShift) != 0 ? 0x80 : 0;
    ::SetKeyboardState(keys);
    const HWND target = ::GetFocus() != nullptr ? ::GetFocus() : Window();
    const UINT scanCode = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    ::PostMessageW(target, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scanCode << 16)));
    ::PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(1 | (scanCode << 16) | 0xC0000000u));
    PumpMessages();
    keys[VK_CONTROL] = before[0];
    keys[VK_SHIFT] = before[1];
    ::SetKeyboardState(keys);
}

// Every message already queued for this thread, handled as the program's event loop does.
void WindowTest::PumpMessages() {
    if (!window_ || window_->Handle() == nullptr) return;
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) continue;
        if (!window_->TranslateKeyboard(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

namespace {

FloatTable TableOf(COLORREF (*colourOf)(int)) {
    std::array<ColourValue, 12> colours{};
    for (int m = 0; m < 12; ++m) {
        colours[static_cast<std::size_t>(m)] = colourOf(m);
    }
    return TableOfColours(colours);
}

}  // namespace

std::filesystem::path ModuleWindowTest::WriteModule(const std::wstring& name, int buildNumber, std::uint32_t seed) {
    const auto path = folder_ / name;
    WriteWholeFile(path,
                   MakeModuleImage(BuildNumbered(buildNumber), seed, TableOf(TextColourOf), TableOf(ContextColourOf)));
    return path;
}

std::filesystem::path ModuleWindowTest::WriteModuleStoringOutOfRange(const std::wstring& name, int buildNumber) {
    const auto path = folder_ / name;
    const ModuleBuild build = BuildNumbered(buildNumber);
    Bytes module = MakeModuleImage(build, 1, TableOf(TextColourOf), TableOf(ContextColourOf));
    PutOutOfRangeEntries(module, build);
    WriteWholeFile(path, module);
    return path;
}

std::vector<std::wstring> ModuleWindowTest::WriteNamedFiles(const std::vector<std::wstring>& names, int buildNumber) {
    std::vector<std::wstring> paths;
    for (const auto& name : names) {
        if (name == L"good.prx" || name == L"second.prx") WriteModule(name, buildNumber);
        if (name == L"short.prx") WriteWholeFile(folder_ / name, SeededBytes(2000, 9));
        paths.push_back((folder_ / name).wstring());
    }
    return paths;
}

std::vector<SeenMessageBox> ModuleWindowTest::MessagesDuring(const std::function<void()>& action) {
    std::vector<SeenMessageBox> seen;
    DialogWatcher watcher(AcknowledgeMessageBoxes(seen));
    action();
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    return seen;
}

int ModuleWindowTest::ClickAnswering(int id, std::vector<DialogWatcher::Answer> answers) {
    DialogWatcher watcher(InTurn(std::move(answers)));
    Click(id);
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    return watcher.DialogCount();
}

int ModuleWindowTest::PressKeyAnswering(WORD key, int modifiers, std::vector<DialogWatcher::Answer> answers) {
    DialogWatcher watcher(InTurn(std::move(answers)));
    PressKey(key, modifiers);
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    return watcher.DialogCount();
}

std::vector<SeenMessageBox> ModuleWindowTest::Open(const std::filesystem::path& path) {
    return MessagesDuring([&] { window_->OpenModuleFile(path); });
}

void ModuleWindowTest::ExpectColoursOfTheFixture() {
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(TextSwatch(m), TextColourOf(m)) << m;
        EXPECT_EQ(ContextSwatch(m), ContextColourOf(m)) << m;
    }
}

RECT ClientRectOf(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace prismonth::test_support
