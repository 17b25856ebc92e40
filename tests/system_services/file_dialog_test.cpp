#include "system_services/file_dialog.h"

#include <cderr.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "support/dialog_watcher.h"
#include "support/module_fixture.h"
#include "system_services/file_error.h"
#include "system_services/text_encoding.h"

namespace prismonth {
namespace {

using namespace std::string_literals;
using testing::DialogWatcher;
using testing::TemporaryFolder;

const std::wstring kFilter = L"Modules (*.prx)\0*.prx\0Binary files (*.bin)\0*.bin\0All files (*.*)\0*.*"s;
constexpr short kOpen = -1;
constexpr short kOneFile = -1;

struct Outcome {
    std::wstring path;
    short saveFilter;
    short multiSelect;
    bool timedOut;
    int dialogs;
    std::optional<FileError> failure;  // what the call threw
};

// One call of the dialog, answered by the watcher.
Outcome ShowAnswered(DialogWatcher::Answer answer, const std::wstring& initDir, short saveFilter, short multiSelect,
                     const std::wstring& defExt = L"") {
    DialogWatcher watcher(std::move(answer));
    Outcome outcome{};
    try {
        outcome.path = ShowComnDialog(nullptr, initDir, kFilter, L"Choose a module", saveFilter, defExt, multiSelect);
    } catch (const FileError& failure) {
        outcome.failure = failure;
    }
    watcher.Finish();
    outcome.saveFilter = saveFilter;
    outcome.multiSelect = multiSelect;
    outcome.timedOut = watcher.TimedOut();
    outcome.dialogs = watcher.DialogCount();
    return outcome;
}

class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::filesystem::path& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~CurrentDirectoryScope() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    std::filesystem::path previous_;
};

class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest() {
        testing::WriteWholeFile(folder_ / "vshmain.prx", testing::SeededBytes(64, 3));
        testing::WriteWholeFile(folder_ / "second.prx", testing::SeededBytes(32, 4));
        std::filesystem::create_directory(folder_ / "elsewhere");
    }

    std::wstring Folder() const { return folder_.Path().wstring(); }
    std::wstring InFolder(const std::wstring& name) const { return (folder_ / name).wstring(); }

    TemporaryFolder folder_;
};

// ---- Flags and the result buffer

struct FlagsCase {
    short saveFilter;
    short multiSelect;
    DWORD expected;
};

TEST(FileDialogFlagsTest, FollowTheModeAskedFor) {
    const FlagsCase cases[] = {
        {-1, -1, 6148},                   // open one file: hide read-only, path and file must exist
        {-1, -2, 6148},  {0, -1, 2054},   // save: hide read-only, path must exist, ask before overwriting
        {2, -1, 2054},   {-2, -1, 2054},  // only -1 asks for the Open dialog
        {-1, 0, 530948},                  // open several: explorer style with multiple selection added
        {-1, 7, 530948}, {1, 0, 526854},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.saveFilter) + ", " + std::to_string(c.multiSelect));
        EXPECT_EQ(FileDialogFlags(c.saveFilter, c.multiSelect), c.expected);
    }
}

struct BufferCase {
    std::wstring buffer;
    std::wstring expected;
};

TEST(FileDialogResultTest, OneFileDropsEveryNulAndTheSurroundingSpaces) {
    const BufferCase cases[] = {
        {L"C:\\data\\vshmain.prx\0\0\0\0"s, L"C:\\data\\vshmain.prx"},
        {L"  C:\\my data\\vshmain.prx  \0\0"s, L"C:\\my data\\vshmain.prx"},
        {L"C:\\data\0\\vshmain.prx\0"s, L"C:\\data\\vshmain.prx"},
        {L"\0\0\0\0"s, L""},
        {L"   \0\0"s, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowToUtf8(c.expected));
        EXPECT_EQ(OneFileFromBuffer(c.buffer), c.expected);
    }
}

TEST(FileDialogResultTest, SeveralFilesEndAtTheFirstPairOfNuls) {
    const BufferCase cases[] = {
        {L"C:\\data\0a.prx\0b.prx\0\0left over\0\0"s, L"C:\\data\0a.prx\0b.prx"s},
        {L"C:\\data\\a.prx\0\0\0\0"s, L"C:\\data\\a.prx"},
        {L" C:\\data\0a.prx \0\0"s, L"C:\\data\0a.prx"s},
        {L"\0\0\0\0"s, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowToUtf8(c.expected));
        EXPECT_EQ(FileListFromBuffer(c.buffer), c.expected);
    }
}

// ---- The Open dialog

TEST_F(FileDialogTest, OpenReturnsThePathOfTheChosenFile) {
    struct Case {
        const char* name;
        std::wstring typed;
        std::wstring initDir;
        std::filesystem::path currentDir;
        std::wstring expected;
    };
    const Case cases[] = {
        {"full path", InFolder(L"vshmain.prx"), InFolder(L"elsewhere"), folder_.Path(), InFolder(L"vshmain.prx")},
        {"name in the starting folder", L"second.prx", Folder(), folder_ / "elsewhere", InFolder(L"second.prx")},
        {"no starting folder: the current one", L"vshmain.prx", L"", folder_.Path(), InFolder(L"vshmain.prx")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurrentDirectoryScope current(c.currentDir);
        const Outcome outcome = ShowAnswered(testing::ConfirmFileName(c.typed), c.initDir, kOpen, kOneFile);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_EQ(outcome.path, c.expected);
        EXPECT_EQ(outcome.saveFilter, kOpen);
        EXPECT_EQ(outcome.multiSelect, kOneFile);
    }
}

TEST_F(FileDialogTest, CancelledOpenReturnsNothingAndLeavesTheArguments) {
    const Outcome outcome = ShowAnswered(testing::CancelFileDialog(1), Folder(), kOpen, kOneFile);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.dialogs, 1);
    EXPECT_FALSE(outcome.failure.has_value());  // a cancel is no failure
    EXPECT_EQ(outcome.path, L"");
    EXPECT_EQ(outcome.saveFilter, kOpen);
    EXPECT_EQ(outcome.multiSelect, kOneFile);
}

// The file must exist: the dialog says so and stays open instead of returning the name.
TEST_F(FileDialogTest, OpenRefusesAMissingFile) {
    std::vector<testing::SeenMessageBox> seen;
    auto answerAndCancel = [&seen](HWND box) {
        const HWND fileDialog = ::GetWindow(box, GW_OWNER);
        testing::AcknowledgeMessageBoxes(seen)(box);
        testing::PressUntilClosed(fileDialog, IDCANCEL);
    };
    const Outcome outcome =
        ShowAnswered(testing::InTurn({testing::ConfirmFileName(InFolder(L"missing.prx")), answerAndCancel}), Folder(),
                     kOpen, kOneFile);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.dialogs, 2);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(outcome.path, L"");
}

// ---- Several files

TEST_F(FileDialogTest, MultipleSelectionGivesTheFolderAndTheNames) {
    struct Case {
        const char* name;
        std::wstring typed;
        std::wstring expected;
    };
    const Case cases[] = {
        {"one file: its full path", L"vshmain.prx", InFolder(L"vshmain.prx")},
        {"two files", L"\"vshmain.prx\" \"second.prx\"", Folder() + L"\0vshmain.prx\0second.prx"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = ShowAnswered(testing::ConfirmFileName(c.typed), Folder(), kOpen, 0);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.path, c.expected);
        // The names start after the folder and its separator, a backslash or a NUL.
        EXPECT_EQ(outcome.multiSelect, static_cast<short>(Folder().size() + 1));
        EXPECT_EQ(outcome.saveFilter, kOpen);
    }
}

// ---- The Save As dialog

// Save As hands back the file type it had selected, 1-based, whether confirmed or cancelled.
TEST_F(FileDialogTest, SaveReturnsTheTypedPathAndTheFileTypeEvenWhenCancelled) {
    struct Case {
        const char* name;
        int fileType;  // as listed, from 0
        bool confirm;
        std::wstring expected;
    };
    const Case cases[] = {
        {"first type, saved", 0, true, InFolder(L"new.prx")},
        {"second type, saved", 1, true, InFolder(L"new.prx")},
        {"third type, cancelled", 2, false, L""},
        {"first type, cancelled", 0, false, L""},
        {"second type, cancelled", 1, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool picked = false;
        auto answer = [&](HWND dialog) {
            picked = testing::ChooseFileType(dialog, c.fileType);
            if (c.confirm) {
                testing::EnterFileName(dialog, InFolder(L"new.prx"));
            } else {
                testing::PressUntilClosed(dialog, IDCANCEL);
            }
        };
        // 5 is no type of this list: whatever comes back was written by the call.
        const Outcome outcome = ShowAnswered(answer, Folder(), 5, kOneFile);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_EQ(outcome.path, c.expected);
        EXPECT_TRUE(picked);
        EXPECT_EQ(outcome.saveFilter, c.fileType + 1);
        EXPECT_EQ(outcome.multiSelect, kOneFile);
    }
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionToABareName) {
    struct Case {
        std::wstring defExt;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"prx", InFolder(L"copy.prx")},
        {L"", InFolder(L"copy")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowToUtf8(c.defExt));
        // "All files" has no extension of its own to offer, which leaves the default's turn.
        const Outcome outcome = ShowAnswered(testing::ConfirmFileName(L"copy", 2), Folder(), 0, kOneFile, c.defExt);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.path, c.expected);
    }
}

// Replacing a file is asked first; the answer decides.
TEST_F(FileDialogTest, SaveOverAnExistingFileAsksFirst) {
    std::vector<testing::SeenMessageBox> seen;
    const Outcome outcome = ShowAnswered(testing::InTurn({testing::ConfirmFileName(InFolder(L"vshmain.prx")),
                                                          testing::AcknowledgeMessageBoxes(seen, IDYES)}),
                                         Folder(), 0, kOneFile);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.dialogs, 2);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(outcome.path, InFolder(L"vshmain.prx"));
}

// ---- Long paths

// Paths up to the longest the system allows, MAX_PATH less the closing NUL, come back whole.
TEST_F(FileDialogTest, PathsUpToTheLongestComeBackWhole) {
    struct Case {
        const char* name;
        short saveFilter;
        std::size_t length;
    };
    const Case cases[] = {
        {"open, 258 characters", kOpen, 258},
        {"open, 259 characters", kOpen, 259},
        {"save, 258 characters", 0, 258},
        {"save, 259 characters", 0, 259},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = folder_ / std::to_string(c.length) / std::to_string(c.saveFilter);
        const auto path = testing::PathOfLength(folder, c.length, L"vshmain.prx");
        if (c.saveFilter == kOpen) {
            testing::WriteWholeFile(path, testing::SeededBytes(64, 5));
        }
        ASSERT_EQ(path.wstring().size(), c.length);
        const Outcome outcome = ShowAnswered(testing::ConfirmFileName(path.wstring()), Folder(), c.saveFilter, kOneFile);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_EQ(outcome.path, path.wstring());
    }
}

// A path longer than the buffer fails the dialog: an error with its number and description,
// where it used to read as a cancel.
TEST_F(FileDialogTest, APathTooLongForTheBufferIsAFailureNotACancel) {
    for (const std::size_t length : {260u, 261u}) {
        SCOPED_TRACE(length);
        const std::wstring name(length - Folder().size() - 1, L'n');
        const Outcome outcome = ShowAnswered(testing::ConfirmFileName(InFolder(name)), Folder(), 2, kOneFile);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_EQ(outcome.path, L"");
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_EQ(outcome.failure->Number(), static_cast<std::uint32_t>(FNERR_BUFFERTOOSMALL));
        EXPECT_EQ(outcome.failure->Description(), "The path chosen is too long.");
        EXPECT_EQ(outcome.saveFilter, 1);  // the file type is handed back on a failure too
    }
}

// The common dialogs' errors have no system text: each has a description of its own.
TEST(FileDialogErrorTest, EveryErrorOfTheFileDialogsHasItsOwnDescription) {
    const DWORD errors[] = {
        CDERR_DIALOGFAILURE,   CDERR_STRUCTSIZE,      CDERR_INITIALIZATION, CDERR_NOTEMPLATE,
        CDERR_NOHINSTANCE,     CDERR_LOADSTRFAILURE,  CDERR_FINDRESFAILURE, CDERR_LOADRESFAILURE,
        CDERR_LOCKRESFAILURE,  CDERR_MEMALLOCFAILURE, CDERR_MEMLOCKFAILURE, CDERR_NOHOOK,
        CDERR_REGISTERMSGFAIL, FNERR_SUBCLASSFAILURE, FNERR_INVALIDFILENAME, FNERR_BUFFERTOOSMALL,
    };
    const std::string unknown = FileDialogErrorDescription(0x4242);
    EXPECT_EQ(unknown, "The file dialog failed.");
    std::set<std::string> seen;
    for (const DWORD error : errors) {
        SCOPED_TRACE(error);
        const std::string description = FileDialogErrorDescription(error);
        EXPECT_NE(description, unknown);
        EXPECT_TRUE(seen.insert(description).second) << description;
        // It stands inside the error box's brackets: one sentence, no line break.
        EXPECT_EQ(description.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(description.back(), '.');
    }
}

}  // namespace
}  // namespace prismonth
