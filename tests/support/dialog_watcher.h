#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Answers the real modal dialogs a test brings up, from a thread of the test process, acting on
// them by control id as a user would. Typical use, on the thread that will show the dialog:
//
//     std::vector<SeenMessageBox> seen;
//     DialogWatcher watcher(AcknowledgeMessageBoxes(seen));
//     ::SendMessageW(button, BM_CLICK, 0, 0);      // its handler shows a message box
//     watcher.Finish();
//     EXPECT_FALSE(watcher.TimedOut());
//     ASSERT_EQ(seen.size(), 1u);
namespace prismonth::test_support {

class DialogWatcher {
public:
    // Called on the watcher's thread once for every new dialog of the watched thread.
    using Answer = std::function<void(HWND dialog)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{15000};

    // Watches the thread that creates the watcher.
    explicit DialogWatcher(Answer answer, std::chrono::milliseconds timeout = kDefaultTimeout);
    DialogWatcher(DWORD uiThreadId, Answer answer, std::chrono::milliseconds timeout = kDefaultTimeout);
    ~DialogWatcher();

    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

    // Stops watching and waits for the answer in progress; what the answers wrote may be read
    // afterwards. The destructor does the same.
    void Finish();

    // Whether some dialog outlived the timeout and had to be cancelled by the watchdog.
    bool TimedOut() const { return timedOut_; }
    // How many dialogs were handed to the answer.
    int DialogCount() const { return dialogCount_; }

private:
    void Watch(DWORD uiThreadId, std::chrono::milliseconds timeout, const std::vector<HWND>& before);

    Answer answer_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> timedOut_{false};
    std::atomic<int> dialogCount_{0};
    std::thread thread_;
};

// Several answers in turn: the first dialog gets the first answer, and so on. Dialogs beyond the
// list are left alone, for the watchdog.
DialogWatcher::Answer InTurn(std::vector<DialogWatcher::Answer> answers);

// ---- Any dialog

// The window's text, read from another thread without risk of hanging on it.
std::wstring WindowText(HWND window);
// Sets a control's text (WM_SETTEXT); an edit box then tells its dialog of the change, as typing does.
void TypeText(HWND control, const std::wstring& text);
// Presses a button once, as a click does: WM_COMMAND with BN_CLICKED from the button.
void Press(HWND dialog, int buttonId);
// Does `action` (typing, pressing) again and again until the dialog is gone. Returns true when it
// closed; false when it is still open after `limit`, or when something modal of its own now sits
// on top of it (the dialog is disabled), so that the watcher can answer that first.
bool RepeatUntilClosed(HWND dialog, const std::function<void()>& action,
                       std::chrono::milliseconds limit = std::chrono::milliseconds(10000));
bool PressUntilClosed(HWND dialog, int buttonId);

// ---- Message boxes

enum class Icon { None, Error, Warning, Information, Other };

struct SeenMessageBox {
    std::wstring title;
    std::wstring text;
    Icon icon = Icon::None;
};

bool IsMessageBox(HWND dialog);
SeenMessageBox ReadMessageBox(HWND dialog);
// Reads every message box into `seen` and presses `buttonId`. Read `seen` after Finish().
DialogWatcher::Answer AcknowledgeMessageBoxes(std::vector<SeenMessageBox>& seen, int buttonId = IDOK);

// ---- Open and Save As dialogs

bool IsFileDialog(HWND dialog);
// The file name box: the combo box cmb13 in the current templates, the edit edt1 in older ones.
HWND FileNameBox(HWND dialog);
// The file types offered, in order, and which one (0-based) is selected.
std::vector<std::wstring> FileTypes(HWND dialog);
int SelectedFileType(HWND dialog);
// Selects a file type (0-based) as the user's choice in the list would; false when the dialog
// offers no such type.
bool ChooseFileType(HWND dialog, int index);
// Types the name and presses Open or Save until the dialog closes (or asks something first).
bool EnterFileName(HWND dialog, const std::wstring& name);
// Answers: choose the file type if given, then type the name and confirm, or cancel.
DialogWatcher::Answer ConfirmFileName(std::wstring name, std::optional<int> fileType = std::nullopt);
DialogWatcher::Answer CancelFileDialog(std::optional<int> fileType = std::nullopt);

// ---- The colour chooser

bool IsColourChooser(HWND dialog);
// Whether the chooser shows its mixing half, the red, green and blue boxes with it.
bool IsFullyOpen(HWND dialog);
// The colour in the red, green and blue boxes.
COLORREF ShownColour(HWND dialog);
// Types the colour's red, green and blue values into their boxes.
void TypeColour(HWND dialog, COLORREF colour);
// Answers a colour chooser: types the colour and confirms it.
DialogWatcher::Answer ConfirmColour(COLORREF colour);
// Presses "Add to Custom Colors": the current colour goes into the next free custom cell.
void AddCustomColour(HWND dialog);
// Clicks one of the sixteen custom colour cells (row by row, 0 to 15), choosing its colour.
void ClickCustomColour(HWND dialog, int cell);

}  // namespace prismonth::test_support
