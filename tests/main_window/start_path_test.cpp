// A path on the program's command line: opened at start as a drop of the same files would be.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "main_window/control_ids.h"
#include "main_window/swatch.h"
#include "support/running_program.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::kSeveralFiles;
using test_support::PathListCase;
using test_support::SeenMessageBox;

BOOL CALLBACK CollectChild(HWND child, LPARAM found) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
}

// Whether the window and every control in it have been painted: nothing waits to be drawn.
bool IsPainted(HWND window) {
    std::vector<HWND> windows{window};
    ::EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&windows));
    for (const HWND each : windows) {
        if (::GetUpdateRect(each, nullptr, FALSE)) return false;
    }
    return true;
}

// The owner of each dialog this thread makes, as it is when the dialog is being created: before
// the dialog's own message loop paints whatever still waits to be painted.
struct BoxOwner {
    HWND window = nullptr;
    bool visible = false;
    bool painted = false;
};

class BoxOwnerRecorder {
public:
    BoxOwnerRecorder() {
        seen_.clear();
        hook_ = ::SetWindowsHookExW(WH_CBT, Record, nullptr, ::GetCurrentThreadId());
    }
    ~BoxOwnerRecorder() { ::UnhookWindowsHookEx(hook_); }
    BoxOwnerRecorder(const BoxOwnerRecorder&) = delete;
    BoxOwnerRecorder& operator=(const BoxOwnerRecorder&) = delete;

    const std::vector<BoxOwner>& Seen() const { return seen_; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const auto* creation = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            wchar_t name[16] = {};
            ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 16);
            if (std::wstring(name) == L"#32770" && (creation->style & WS_CHILD) == 0) {
                const HWND owner = creation->hwndParent;
                seen_.push_back({owner, ::IsWindowVisible(owner) != FALSE, IsPainted(owner)});
            }
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::vector<BoxOwner> seen_;
    HHOOK hook_ = nullptr;
};

// ---- In the test process: the window made as the program makes it, with the paths it was given

class StartPaths : public test_support::ModuleWindowTest, public ::testing::WithParamInterface<PathListCase> {
protected:
    void SetUp() override {}  // each test makes the window itself, with its paths
};

TEST_P(StartPaths, OpenTheFirstAsADropWouldOnceTheWindowIsPainted) {
    const std::vector<std::wstring> paths = WriteNamedFiles(GetParam().files, 1);

    std::vector<SeenMessageBox> seen;
    test_support::DialogWatcher watcher(test_support::AcknowledgeMessageBoxes(seen));
    const BoxOwnerRecorder owners;
    window_ = MainWindow::Create(::GetModuleHandleW(nullptr), SW_SHOWNORMAL, paths);
    ASSERT_TRUE(window_ != nullptr);
    EXPECT_EQ(FileBoxText(), L"") << "read before the window showed";
    PumpMessages();
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());

    std::vector<std::wstring> texts;
    for (const auto& box : seen) texts.push_back(box.text);
    EXPECT_EQ(texts, GetParam().messages);
    EXPECT_EQ(owners.Seen().size(), seen.size());
    for (const BoxOwner& owner : owners.Seen()) {
        EXPECT_EQ(owner.window, Window());
        EXPECT_TRUE(owner.visible);
        EXPECT_TRUE(owner.painted);
    }
    EXPECT_EQ(FileBoxText(), GetParam().loads ? paths.front() : L"");
    EXPECT_EQ(::IsWindowEnabled(Control(kSave)) != FALSE, GetParam().loads);
    EXPECT_EQ(::IsWindowEnabled(Control(kTextSwatchBase)) != FALSE, GetParam().loads);
    if (GetParam().loads) ExpectColoursOfTheFixture();
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, StartPaths,
    ::testing::Values(PathListCase{"NoPath", {}, false, {}}, PathListCase{"OnePath", {L"good.prx"}, true, {}},
                      PathListCase{"TwoPaths", {L"good.prx", L"second.prx"}, true, {kSeveralFiles}},
                      PathListCase{"MissingPath", {L"missing.prx"}, false, {}},
                      PathListCase{"MissingFirstOfTwo", {L"missing.prx", L"good.prx"}, false, {kSeveralFiles}},
                      PathListCase{"WrongLength", {L"short.prx"}, false, {L"Invalid file!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The real program, started with a command line as the shell starts it

struct CommandLineCase {
    const char* name;
    // Where the module lies in the fixture folder, or its length with the name at the end.
    std::wstring relativePath;
    std::size_t pathLength;  // 0: as relativePath says
};

std::ostream& operator<<(std::ostream& out, const CommandLineCase& c) { return out << c.name; }

// Module fixtures for the real program; its window is its own, in a process of its own.
class ProgramStart : public test_support::ModuleWindowTest {
protected:
    void SetUp() override {}

    std::filesystem::path WriteModuleAt(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        return WriteModule(path.lexically_relative(folder_.Path()).wstring(), 2);
    }
};

class ProgramStartPath : public ProgramStart, public ::testing::WithParamInterface<CommandLineCase> {};

// The file box's text once it has some, or what it holds after ten seconds.
std::wstring FileBoxOnceFilled(HWND window) {
    const HWND box = ::GetDlgItem(window, kFileBox);
    std::wstring text;
    for (int tries = 0; tries < 500 && (text = test_support::WindowText(box)).empty(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
}

void ExpectFixtureColoursIn(HWND window) {
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(GetSwatchColour(::GetDlgItem(window, kTextSwatchBase + m)), test_support::TextColourOf(m)) << m;
        EXPECT_EQ(GetSwatchColour(::GetDlgItem(window, kContextSwatchBase + m)), test_support::ContextColourOf(m)) << m;
    }
}

TEST_P(ProgramStartPath, OpensTheModuleItIsGiven) {
    const CommandLineCase& c = GetParam();
    const auto path = c.pathLength == 0 ? folder_ / c.relativePath
                                        : test_support::PathOfLength(folder_.Path(), c.pathLength, c.relativePath);
    if (c.pathLength != 0) {
        ASSERT_EQ(path.wstring().size(), c.pathLength);
    }
    WriteModuleAt(path);

    test_support::RunningProgram program({path.wstring()});
    ASSERT_TRUE(program.Started());
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FileBoxOnceFilled(window), path.wstring());
    ExpectFixtureColoursIn(window);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, kSave)));
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramStartPath,
                         ::testing::Values(CommandLineCase{"Plain", L"vshmain.prx", 0},
                                           CommandLineCase{"WithSpaces", L"my modules\\vshmain copy.prx", 0},
                                           CommandLineCase{"NonAscii", L"Mod\u00fcle \u00e9t\u00e9 \u6708\\vshmain.prx",
                                                           0},
                                           CommandLineCase{"Long", L"vshmain.prx", 258}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramStart, WarnsOfSeveralPathsThenOpensTheFirst) {
    const auto first = WriteModule(L"first one.prx", 1);
    const auto second = WriteModule(L"second.prx", 2);

    test_support::RunningProgram program({first.wstring(), second.wstring()});
    ASSERT_TRUE(program.Started());
    std::vector<SeenMessageBox> seen;
    std::atomic<HWND> owner = nullptr;
    test_support::DialogWatcher watcher(program.ThreadId(), [&](HWND dialog) {
        if (!test_support::IsMessageBox(dialog)) return;
        owner = ::GetWindow(dialog, GW_OWNER);
        seen.push_back(test_support::ReadMessageBox(dialog));
        test_support::PressUntilClosed(dialog, IDOK);
    });
    const HWND window = program.WaitForWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FileBoxOnceFilled(window), first.wstring());
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"Prismonth");
    EXPECT_EQ(seen[0].text, kSeveralFiles);
    // The icon is not compared: the system's icon handles are not the same in another process.
    EXPECT_EQ(owner.load(), window);
    ExpectFixtureColoursIn(window);
}

}  // namespace
}  // namespace prismonth
