#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "main_window/commands.h"
#include "main_window/control_ids.h"
#include "main_window/swatch.h"
#include "support/test_data_object.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;
using test_support::ContextColourOf;
using test_support::DialogWatcher;
using test_support::Icon;
using test_support::kSeveralFiles;
using test_support::PathListCase;
using test_support::SeenMessageBox;
using test_support::TextColourOf;

class Interaction : public test_support::ModuleWindowTest {
protected:
    void LoadFixture(int build = 1) {
        path_ = WriteModule(L"vshmain.prx", build);
        ASSERT_TRUE(Open(path_).empty());
    }

    std::filesystem::path path_;
};

DialogWatcher::Answer ConfirmShownColour(COLORREF* shown) {
    return [shown](HWND dialog) {
        ASSERT_TRUE(test_support::IsColourChooser(dialog));
        *shown = test_support::ShownColour(dialog);
        test_support::PressUntilClosed(dialog, IDOK);
    };
}

DialogWatcher::Answer CancelDialog() {
    return [](HWND dialog) { test_support::PressUntilClosed(dialog, IDCANCEL); };
}

TEST_F(Interaction, BrowseOpensTheChosenModule) {
    const auto path = WriteModule(L"vshmain.prx", 2);
    std::wstring title;
    std::vector<std::wstring> types;
    const auto answer = [&](HWND dialog) {
        title = test_support::WindowText(dialog);
        // The dialog fills its list of types while it initialises.
        for (int tries = 0; tries < 100 && types.empty(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            types = test_support::FileTypes(dialog);
        }
        test_support::ConfirmFileName(path.wstring())(dialog);
    };
    EXPECT_EQ(ClickAnswering(kBrowse, {answer}), 1);
    EXPECT_EQ(title, L"Select vshmain.prx file to open");
    EXPECT_EQ(types, (std::vector<std::wstring>{L"PRX Files (*.prx)", L"All Files (*.*)"}));
    EXPECT_EQ(FileBoxText(), path.wstring());
    ExpectColoursOfTheFixture();
    EXPECT_TRUE(::IsWindowEnabled(Control(kSave)));
}

TEST_F(Interaction, CancellingTheOpenDialogChangesNothing) {
    LoadFixture();
    EXPECT_EQ(ClickAnswering(kBrowse, {test_support::CancelFileDialog()}), 1);
    EXPECT_EQ(FileBoxText(), path_.wstring());
    ExpectColoursOfTheFixture();
}

TEST_F(Interaction, BrowseOpensAModuleWhosePathIs258CharactersLong) {
    const auto path = test_support::PathOfLength(folder_.Path(), 258, L"vshmain.prx");
    WriteModule(path.lexically_relative(folder_.Path()).wstring(), 2);
    ASSERT_EQ(path.wstring().size(), 258u);
    std::vector<SeenMessageBox> seen;
    EXPECT_EQ(ClickAnswering(kBrowse, {test_support::ConfirmFileName(path.wstring()),
                                       test_support::AcknowledgeMessageBoxes(seen)}),
              1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(FileBoxText(), path.wstring());
    ExpectColoursOfTheFixture();
}

// A user cannot make Wine's Open dialog fail within MAX_PATH: longer paths overflow buffers of its
// own. So the failure is forced in the dialog's record: Wine keeps a pointer to the OPENFILENAMEW
// it was given first in the dialog's "FileOpenDlgInfos" property, and a buffer shrunk there makes
// the dialog's own check end it with FNERR_BUFFERTOOSMALL when a module is confirmed.
TEST_F(Interaction, AFailedOpenDialogShowsTheErrorBoxAndChangesNothing) {
    LoadFixture();
    const auto other = WriteModule(L"other.prx", 2);
    const auto shrinkThenConfirm = [&](HWND dialog) {
        auto* const* info = static_cast<OPENFILENAMEW* const*>(::GetPropW(dialog, L"FileOpenDlgInfos"));
        ASSERT_NE(info, nullptr) << "no dialog record to force the failure with";
        OPENFILENAMEW* record = *info;
        ASSERT_EQ(record->hwndOwner, Window());
        ASSERT_STREQ(record->lpstrTitle, L"Select vshmain.prx file to open");
        record->nMaxFile = 8;
        test_support::ConfirmFileName(other.wstring())(dialog);
    };
    std::vector<SeenMessageBox> seen;
    EXPECT_EQ(ClickAnswering(kBrowse, {shrinkThenConfirm, test_support::AcknowledgeMessageBoxes(seen)}), 2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, L"Prismonth");
    EXPECT_EQ(seen[0].text, L"Error 12291 occurred! (The path chosen is too long.)");
    EXPECT_EQ(seen[0].icon, Icon::Error);
    EXPECT_EQ(FileBoxText(), path_.wstring());
    ExpectColoursOfTheFixture();
}

TEST_F(Interaction, TheChooserStartsAtTheSwatchsColour) {
    LoadFixture();
    COLORREF shown = 0;
    EXPECT_EQ(ClickAnswering(kContextSwatchBase + 4, {ConfirmShownColour(&shown)}), 1);
    EXPECT_EQ(shown, ContextColourOf(4));
    EXPECT_EQ(ContextSwatch(4), ContextColourOf(4));  // confirmed unchanged: the same colour
}

TEST_F(Interaction, AChosenColourRecoloursOnlyThatSwatch) {
    LoadFixture();
    EXPECT_EQ(ClickAnswering(kTextSwatchBase + 7, {test_support::ConfirmColour(RGB(10, 200, 30))}), 1);
    EXPECT_EQ(TextSwatch(7), RGB(10, 200, 30));
    EXPECT_EQ(TextSwatch(6), TextColourOf(6));
    EXPECT_EQ(ContextSwatch(7), ContextColourOf(7));
}

TEST_F(Interaction, CancellingTheChooserKeepsTheSwatch) {
    LoadFixture();
    const auto typeThenCancel = [](HWND dialog) {
        test_support::TypeColour(dialog, RGB(1, 2, 3));
        test_support::PressUntilClosed(dialog, IDCANCEL);
    };
    EXPECT_EQ(ClickAnswering(kTextSwatchBase, {typeThenCancel}), 1);
    EXPECT_EQ(TextSwatch(0), TextColourOf(0));
}

TEST_F(Interaction, CustomColoursAreOfferedAgainInTheNextChooser) {
    LoadFixture();
    const COLORREF custom = RGB(12, 34, 56);
    const auto defineCustom = [custom](HWND dialog) {
        test_support::TypeColour(dialog, custom);
        test_support::AddCustomColour(dialog);
        test_support::PressUntilClosed(dialog, IDCANCEL);
    };
    const auto pickFirstCustom = [](HWND dialog) {
        test_support::ClickCustomColour(dialog, 0);
        test_support::PressUntilClosed(dialog, IDOK);
    };
    EXPECT_EQ(ClickAnswering(kTextSwatchBase + 1, {defineCustom}), 1);
    EXPECT_EQ(TextSwatch(1), TextColourOf(1));
    EXPECT_EQ(ClickAnswering(kContextSwatchBase + 9, {pickFirstCustom}), 1);
    EXPECT_EQ(ContextSwatch(9), custom);
}

TEST_F(Interaction, SpaceOnAFocusedSwatchOpensTheChooser) {
    LoadFixture();
    const HWND swatch = Control(kTextSwatchBase + 2);
    ::SetFocus(swatch);
    DialogWatcher watcher(test_support::ConfirmColour(RGB(200, 100, 0)));
    ::PostMessageW(swatch, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageW(swatch, WM_KEYUP, VK_SPACE, 0xC0000001);
    PumpMessages();
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    EXPECT_EQ(TextSwatch(2), RGB(200, 100, 0));
    PumpMessages();
    EXPECT_EQ(::GetFocus(), swatch);  // back where it was, for the next key
}

TEST_F(Interaction, SpaceLetGoWithoutBeingPressedHereDoesNothing) {
    LoadFixture();
    const HWND swatch = Control(kTextSwatchBase + 2);
    ::SetFocus(swatch);
    DialogWatcher watcher(CancelDialog());
    ::PostMessageW(swatch, WM_KEYUP, VK_SPACE, 0xC0000001);
    PumpMessages();
    watcher.Finish();
    EXPECT_EQ(watcher.DialogCount(), 0);
}

TEST_F(Interaction, ASaveCommandBeforeAnyLoadDoesNothing) {
    // Save is disabled then; a stray command must neither crash nor write anything.
    const auto seen = MessagesDuring([&] {
        ::SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(kSave, BN_CLICKED), 0);
        PumpMessages();
    });
    EXPECT_TRUE(seen.empty());
}

// What needs a module follows the document, not only the disabled controls: a command that
// reaches the window before any load opens nothing and changes nothing.
TEST_F(Interaction, CommandsThatNeedAModuleDoNothingBeforeAnyLoad) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM command;
    };
    const Case cases[] = {
        {"a swatch's click", WM_COMMAND, MAKEWPARAM(kTextSwatchBase + 3, BN_CLICKED)},
        {"another swatch's click", WM_COMMAND, MAKEWPARAM(kContextSwatchBase + 11, BN_CLICKED)},
        {"Save", WM_COMMAND, MAKEWPARAM(kSave, BN_CLICKED)},
        {"Ctrl+S", WM_COMMAND, MAKEWPARAM(commands::kSave, 1)},
        {"Ctrl+V", WM_COMMAND, MAKEWPARAM(commands::kPaste, 1)},
        {"Import from the window menu", WM_SYSCOMMAND, commands::kImport},
        {"Export from the window menu", WM_SYSCOMMAND, commands::kExport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogWatcher watcher(CancelDialog());
        ::SendMessageW(Window(), c.message, c.command, 0);
        PumpMessages();
        watcher.Finish();
        EXPECT_EQ(watcher.DialogCount(), 0);
        EXPECT_FALSE(window_->Document().IsLoaded());
        EXPECT_EQ(TextSwatch(3), RGB(255, 255, 255));
    }
}

// A command is one, whichever way it is asked for: its button, its shortcut or the window menu.
TEST_F(Interaction, EachWayOfAskingForACommandDoesTheSame) {
    LoadFixture();
    struct Case {
        const char* name;
        UINT message;
        WPARAM command;
        const wchar_t* dialogTitle;
    };
    const Case cases[] = {
        {"the ... button", WM_COMMAND, MAKEWPARAM(kBrowse, BN_CLICKED), L"Select vshmain.prx file to open"},
        {"Ctrl+O", WM_COMMAND, MAKEWPARAM(commands::kOpen, 1), L"Select vshmain.prx file to open"},
        {"Open as a system command", WM_SYSCOMMAND, commands::kOpen, L"Select vshmain.prx file to open"},
        {"Ctrl+I", WM_COMMAND, MAKEWPARAM(commands::kImport, 1), L"Import colours"},
        {"Import from the window menu", WM_SYSCOMMAND, commands::kImport, L"Import colours"},
        {"Ctrl+E", WM_COMMAND, MAKEWPARAM(commands::kExport, 1), L"Export colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring title;
        DialogWatcher watcher([&title](HWND dialog) {
            title = test_support::WindowText(dialog);
            test_support::CancelFileDialog()(dialog);
        });
        ::SendMessageW(Window(), c.message, c.command, 0);
        PumpMessages();
        watcher.Finish();
        EXPECT_FALSE(watcher.TimedOut());
        EXPECT_EQ(watcher.DialogCount(), 1);
        EXPECT_EQ(title, c.dialogTitle);
    }
    EXPECT_EQ(FileBoxText(), path_.wstring());
    ExpectColoursOfTheFixture();
}

// Esc is Quit's shortcut, wherever the focus is.
TEST_F(Interaction, EscOnASwatchQuitsAtOnce) {
    LoadFixture();
    window_->Recolour({ColourColumn::Text, 3}, RGB(9, 9, 9));  // unsaved: no question all the same
    ::SetFocus(Control(kTextSwatchBase + 3));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(window_->Handle(), nullptr);
}

// A real click of the mouse at the middle of a control, through the system's input queue.
int DialogsAfterMouseClick(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::SetForegroundWindow(::GetAncestor(control, GA_ROOT));
    ::SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    DialogWatcher watcher(CancelDialog());
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < until && watcher.DialogCount() == 0) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    watcher.Finish();
    EXPECT_FALSE(watcher.TimedOut());
    return watcher.DialogCount();
}

TEST_F(Interaction, AMouseClickOpensTheChooserOnlyOnAnEnabledSwatch) {
    const HWND swatch = Control(kContextSwatchBase + 3);
    EXPECT_EQ(DialogsAfterMouseClick(swatch), 0);  // disabled before a module is loaded
    LoadFixture();
    EXPECT_EQ(DialogsAfterMouseClick(swatch), 1);
    EXPECT_EQ(ContextSwatch(3), ContextColourOf(3));
}

TEST_F(Interaction, TheWholeRoadEndsInTheFile) {
    const auto path = WriteModule(L"vshmain.prx", 1);
    EXPECT_EQ(ClickAnswering(kBrowse, {test_support::ConfirmFileName(path.wstring())}), 1);
    EXPECT_EQ(ClickAnswering(kTextSwatchBase + 11, {test_support::ConfirmColour(RGB(0, 128, 255))}), 1);
    std::vector<SeenMessageBox> seen;
    {
        DialogWatcher watcher(test_support::AcknowledgeMessageBoxes(seen));
        Click(kSave);
        watcher.Finish();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, L"Done.");

    const auto saved = test_support::ReadWholeFile(path);
    const auto text = test_support::GetFloats(saved, LayoutOf(ModuleBuild::First).textTableOffset);
    EXPECT_EQ(text[33], 0.0f);
    EXPECT_EQ(text[34], static_cast<float>(128.0 / 255.0));
    EXPECT_EQ(text[35], 1.0f);
}

TEST_F(Interaction, QuitClosesTheWindow) {
    Click(kQuit);
    EXPECT_EQ(window_->Handle(), nullptr);
}

// ---- Dropping

class Dropping : public Interaction, public ::testing::WithParamInterface<PathListCase> {};

TEST_P(Dropping, TakesTheFirstFileOfTheList) {
    const std::vector<std::wstring> paths = WriteNamedFiles(GetParam().files, 2);
    IDropTarget* target = test_support::RegisteredDropTarget(Window());
    ASSERT_NE(target, nullptr);
    IDataObject* data = test_support::TestDataObject::FileList(paths);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragEnter(data, 0, POINTL{100, 100}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));  // the cursor shows what the drop will do

    const auto seen = MessagesDuring([&] {
        DWORD dropEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->Drop(data, 0, POINTL{100, 100}, &dropEffect), S_OK);
        EXPECT_EQ(dropEffect, static_cast<DWORD>(DROPEFFECT_COPY));  // never a move: the source would delete it
        EXPECT_EQ(FileBoxText(), L"");  // handled after the drop has returned to its source
        PumpMessages();
    });
    data->Release();

    std::vector<std::wstring> texts;
    for (const auto& box : seen) texts.push_back(box.text);
    EXPECT_EQ(texts, GetParam().messages);
    EXPECT_EQ(FileBoxText(), GetParam().loads ? paths.front() : L"");
    if (GetParam().loads) ExpectColoursOfTheFixture();
}

INSTANTIATE_TEST_SUITE_P(
    FileLists, Dropping,
    ::testing::Values(PathListCase{"OneFile", {L"good.prx"}, true, {}},
                      PathListCase{"TwoFiles", {L"good.prx", L"second.prx"}, true, {kSeveralFiles}},
                      PathListCase{"MissingFile", {L"missing.prx"}, false, {}},
                      PathListCase{"MissingFirstOfTwo", {L"missing.prx", L"good.prx"}, false, {kSeveralFiles}},
                      PathListCase{"WrongLength", {L"short.prx"}, false, {L"Invalid file!"}},
                      PathListCase{"EmptyList", {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OfferedEffectCase {
    const char* name;
    DWORD offered;   // what the source allows
    DWORD keys;      // the modifier keys held, which ask for a move or a link
    DWORD expected;  // what dragging over and dropping answer
};

std::ostream& operator<<(std::ostream& out, const OfferedEffectCase& c) { return out << c.name; }

class DragEffect : public Interaction, public ::testing::WithParamInterface<OfferedEffectCase> {};

// The module is only read: a copy whenever the source allows one, and no drop at all otherwise,
// the same while dragging as on the drop, so that the cursor never promises a move.
TEST_P(DragEffect, IsACopyWhenTheSourceOffersOneAndNothingOtherwise) {
    const auto path = WriteModule(L"vshmain.prx", 2);
    IDropTarget* target = test_support::RegisteredDropTarget(Window());
    ASSERT_NE(target, nullptr);
    IDataObject* data = test_support::TestDataObject::FileList({path.wstring()});
    const DWORD offered = GetParam().offered;

    DWORD effect = offered;
    EXPECT_EQ(target->DragEnter(data, MK_LBUTTON | GetParam().keys, POINTL{100, 100}, &effect), S_OK);
    EXPECT_EQ(effect, GetParam().expected) << "entering";
    for (const LONG x : {105, 140}) {
        effect = offered;
        EXPECT_EQ(target->DragOver(MK_LBUTTON | GetParam().keys, POINTL{x, 120}, &effect), S_OK);
        EXPECT_EQ(effect, GetParam().expected) << "over, at " << x;
    }
    const auto seen = MessagesDuring([&] {
        effect = offered;
        EXPECT_EQ(target->Drop(data, GetParam().keys, POINTL{140, 120}, &effect), S_OK);
        EXPECT_EQ(effect, GetParam().expected) << "dropping";
        PumpMessages();
    });
    data->Release();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(FileBoxText(), GetParam().expected == DROPEFFECT_COPY ? path.wstring() : L"");
}

INSTANTIATE_TEST_SUITE_P(
    Offers, DragEffect,
    ::testing::Values(OfferedEffectCase{"Copy", DROPEFFECT_COPY, 0, DROPEFFECT_COPY},
                      OfferedEffectCase{"CopyOrMove", DROPEFFECT_COPY | DROPEFFECT_MOVE, 0, DROPEFFECT_COPY},
                      OfferedEffectCase{"CopyOrMoveWithShift", DROPEFFECT_COPY | DROPEFFECT_MOVE, MK_SHIFT,
                                        DROPEFFECT_COPY},
                      OfferedEffectCase{"CopyOrLink", DROPEFFECT_COPY | DROPEFFECT_LINK, 0, DROPEFFECT_COPY},
                      OfferedEffectCase{"AnyWithCtrlShift", DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                                        MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY},
                      OfferedEffectCase{"MoveOnly", DROPEFFECT_MOVE, 0, DROPEFFECT_NONE},
                      OfferedEffectCase{"LinkOnly", DROPEFFECT_LINK, 0, DROPEFFECT_NONE},
                      OfferedEffectCase{"MoveOrLink", DROPEFFECT_MOVE | DROPEFFECT_LINK, 0, DROPEFFECT_NONE},
                      OfferedEffectCase{"Nothing", DROPEFFECT_NONE, 0, DROPEFFECT_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interaction, DataWithoutAFileListIsRefusedAndIgnored) {
    IDropTarget* target = test_support::RegisteredDropTarget(Window());
    ASSERT_NE(target, nullptr);
    IDataObject* data = test_support::TestDataObject::Text(L"C:\\vshmain.prx");
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->DragEnter(data, 0, POINTL{100, 100}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->DragOver(0, POINTL{110, 110}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    const auto seen = MessagesDuring([&] {
        DWORD dropEffect = DROPEFFECT_COPY;
        EXPECT_EQ(target->Drop(data, 0, POINTL{110, 110}, &dropEffect), S_OK);
        EXPECT_EQ(dropEffect, static_cast<DWORD>(DROPEFFECT_NONE));
        PumpMessages();
    });
    data->Release();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(FileBoxText(), L"");
}

class TabOrder : public test_support::ModuleWindowTest {
protected:
    // Where the focus goes with each press of Tab (or Shift+Tab), starting in the file box.
    std::vector<int> FocusWalk(std::size_t presses, bool backwards = false) {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = backwards ? 0x80 : 0;
        ::SetKeyboardState(keys);
        ::SetFocus(Control(kFileBox));
        std::vector<int> walk;
        for (std::size_t i = 0; i < presses; ++i) {
            ::PostMessageW(::GetFocus(), WM_KEYDOWN, VK_TAB, 0x000F0001);
            PumpMessages();
            walk.push_back(::GetDlgCtrlID(::GetFocus()));
        }
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
        return walk;
    }
};

TEST_F(TabOrder, SkipsTheDisabledControlsBeforeALoad) {
    EXPECT_EQ(FocusWalk(4), (std::vector<int>{kBrowse, kQuit, kNoteAddress, kFileBox}));
    EXPECT_EQ(FocusWalk(4, true), (std::vector<int>{kNoteAddress, kQuit, kBrowse, kFileBox}));
}

TEST_F(TabOrder, RunsMonthByMonthOnceEditing) {
    ASSERT_TRUE(Open(WriteModule(L"vshmain.prx", 1)).empty());
    std::vector<int> expected = {kBrowse};
    for (int month = 0; month < 12; ++month) {
        expected.push_back(kTextSwatchBase + month);
        expected.push_back(kContextSwatchBase + month);
    }
    expected.insert(expected.end(), {kSave, kQuit, kNoteAddress, kFileBox});
    EXPECT_EQ(FocusWalk(expected.size()), expected);
}

TEST_F(TabOrder, EnterPressesOnlyAFocusedButton) {
    const auto path = WriteModule(L"vshmain.prx", 1);
    ASSERT_TRUE(Open(path).empty());
    // In the file box Enter does nothing: there is no default button.
    ::SetFocus(Control(kFileBox));
    const auto none = MessagesDuring([&] {
        ::PostMessageW(Control(kFileBox), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PumpMessages();
    });
    EXPECT_TRUE(none.empty());
    // On Save it saves.
    ::SetFocus(Control(kSave));
    const auto saved = MessagesDuring([&] {
        ::PostMessageW(Control(kSave), WM_KEYDOWN, VK_RETURN, 0x001C0001);
        PumpMessages();
    });
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].text, L"Done.");
}

}  // namespace
}  // namespace prismonth
