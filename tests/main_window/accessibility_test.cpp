#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "main_window/control_ids.h"
#include "support/window_fixture.h"

namespace prismonth {
namespace {

using namespace control_ids;

BOOL CALLBACK CollectTooltip(HWND window, LPARAM found) noexcept {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    try {
        if (::lstrcmpW(name, TOOLTIPS_CLASSW) == 0) reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
    } catch (...) {
        return FALSE;  // nothing may unwind through the enumeration
    }
}

class SwatchDescriptions : public test_support::ModuleWindowTest {
protected:
    HWND Tooltip() const {
        std::vector<HWND> tips;
        ::EnumThreadWindows(::GetCurrentThreadId(), CollectTooltip, reinterpret_cast<LPARAM>(&tips));
        for (const HWND tip : tips) {
            if (::GetWindow(tip, GW_OWNER) == Window()) return tip;
        }
        return nullptr;
    }

    std::wstring TipText(int swatchId) const {
        wchar_t text[1024] = {};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = Window();
        tool.uId = reinterpret_cast<UINT_PTR>(Control(swatchId));
        tool.lpszText = text;
        ::SendMessageW(Tooltip(), TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        return text;
    }
};

TEST_F(SwatchDescriptions, TooltipsGiveTheMonthTheColumnAndTheColour) {
    ASSERT_NE(Tooltip(), nullptr);
    EXPECT_EQ(TipText(kTextSwatchBase), L"January, text colour: #FFFFFF (255, 255, 255)");
    ASSERT_TRUE(Open(WriteModule(L"vshmain.prx", 1)).empty());
    EXPECT_EQ(TipText(kTextSwatchBase + 5), L"June, text colour: #050A0F (5, 10, 15)");
    EXPECT_EQ(TipText(kContextSwatchBase + 11), L"December, context menu colour: #0B1685 (11, 22, 133)");

    window_->Recolour({ColourColumn::Text, 0}, RGB(30, 144, 255));
    EXPECT_EQ(TipText(kTextSwatchBase), L"January, text colour: #1E90FF (30, 144, 255)");
    ::SetFocus(Control(kFileBox));
    PressKey('Z', kCtrl);
    EXPECT_EQ(TipText(kTextSwatchBase), L"January, text colour: #000000 (0, 0, 0)");
}

// What a screen reader learns of a window's client area through oleacc.
struct Accessible {
    HRESULT found = E_FAIL;
    std::wstring name;
    long role = 0;
    std::wstring value;
    std::wstring defaultAction;
};

std::wstring Take(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return taken;
}

// Asked from a thread of its own, as a reader in another process would; this thread answers.
Accessible AskAbout(HWND window) {
    Accessible result;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        IAccessible* object = nullptr;
        result.found = ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                    reinterpret_cast<void**>(&object));
        if (SUCCEEDED(result.found) && object != nullptr) {
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR text = nullptr;
            if (SUCCEEDED(object->get_accName(self, &text))) result.name = Take(text);
            VARIANT role{};
            if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) result.role = role.lVal;
            text = nullptr;
            if (SUCCEEDED(object->get_accValue(self, &text))) result.value = Take(text);
            text = nullptr;
            if (SUCCEEDED(object->get_accDefaultAction(self, &text))) result.defaultAction = Take(text);
            object->Release();
        }
        ::CoUninitialize();
        done = true;
    });
    while (!done) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(1);
    }
    reader.join();
    return result;
}

TEST_F(SwatchDescriptions, ScreenReadersHearAColourButton) {
    Accessible before = AskAbout(Control(kContextSwatchBase + 2));
    ASSERT_EQ(before.found, S_OK);
    EXPECT_EQ(before.name, L"March context menu colour");
    EXPECT_EQ(before.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(before.value, L"#FFFFFF");
    EXPECT_EQ(before.defaultAction, L"Press");

    ASSERT_TRUE(Open(WriteModule(L"vshmain.prx", 2)).empty());
    window_->Recolour({ColourColumn::Context, 2}, RGB(30, 144, 255));
    const Accessible after = AskAbout(Control(kContextSwatchBase + 2));
    EXPECT_EQ(after.name, L"March context menu colour");
    EXPECT_EQ(after.role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(after.value, L"#1E90FF");

    EXPECT_EQ(AskAbout(Control(kTextSwatchBase)).name, L"January text colour");
}

// January's text entry holds 2.0, a NaN and -1.0, December's context entry 1.0, +infinity and the
// least subnormal (module_fixture's PutOutOfRangeEntries): each shows the colour a save would
// write, and says that the module stores a value out of range until a save has written it.
TEST_F(SwatchDescriptions, AnEntryStoredOutOfRangeIsSaidSoUntilASaveWritesItsColour) {
    ASSERT_TRUE(Open(WriteModuleStoringOutOfRange(L"vshmain.prx", 2)).empty());

    EXPECT_EQ(TipText(kTextSwatchBase), L"January, text colour: #FF0000 (255, 0, 0); stored out of range");
    EXPECT_EQ(TipText(kContextSwatchBase + 11),
              L"December, context menu colour: #FFFF00 (255, 255, 0); stored out of range");
    EXPECT_EQ(TipText(kTextSwatchBase + 1), L"February, text colour: #010203 (1, 2, 3)");
    EXPECT_EQ(AskAbout(Control(kTextSwatchBase)).value, L"#FF0000; stored out of range");
    EXPECT_EQ(AskAbout(Control(kContextSwatchBase)).value, L"#000064");

    // Changed but not saved: the module still stores what it did.
    window_->Recolour({ColourColumn::Text, 0}, RGB(30, 144, 255));
    EXPECT_EQ(TipText(kTextSwatchBase), L"January, text colour: #1E90FF (30, 144, 255); stored out of range");
    EXPECT_EQ(AskAbout(Control(kTextSwatchBase)).value, L"#1E90FF; stored out of range");

    ASSERT_EQ(MessagesDuring([&] { Click(kSave); }).size(), 1u);  // "Done."
    EXPECT_EQ(TipText(kTextSwatchBase), L"January, text colour: #1E90FF (30, 144, 255)");
    EXPECT_EQ(TipText(kContextSwatchBase + 11), L"December, context menu colour: #FFFF00 (255, 255, 0)");
    EXPECT_EQ(AskAbout(Control(kTextSwatchBase)).value, L"#1E90FF");
}

// The value changes that the swatches announce, as a reader's out-of-context hook hears them.
std::vector<HWND> g_valueChanges;

void CALLBACK HearValueChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) noexcept {
    if (event == EVENT_OBJECT_VALUECHANGE && object == OBJID_CLIENT && child == CHILDID_SELF) {
        try {
            g_valueChanges.push_back(window);
        } catch (...) {
            ADD_FAILURE() << "a value change could not be recorded";
        }
    }
}

TEST_F(SwatchDescriptions, AChangeOfColourIsAnnounced) {
    ASSERT_TRUE(Open(WriteModule(L"vshmain.prx", 1)).empty());
    g_valueChanges.clear();
    const HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr,
                                                 HearValueChange, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    window_->Recolour({ColourColumn::Text, 8}, RGB(1, 1, 1));
    window_->Recolour({ColourColumn::Text, 8}, RGB(1, 1, 1));  // no change, no news
    PumpMessages();
    ::UnhookWinEvent(hook);
    EXPECT_EQ(g_valueChanges, std::vector<HWND>{Control(kTextSwatchBase + 8)});
}

}  // namespace
}  // namespace prismonth
