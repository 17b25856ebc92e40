#include "system_services/file_dialog.h"

#include <cderr.h>
#include <commdlg.h>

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
#include "module_files/file_error.h"
#include "module_files/text_encoding.h"

namespace prismonth {
namespace {

using namespace std::string_literals;
using test_support::DialogWatcher;
using test_support::TemporaryFolder;

constexpr FileType kFileTypes[] = {
    {L"Modules (*.prx)", L"*.prx"},
    {L"Binary files (*.bin)", L"*.bin"},
    {L"All files (*.*)", L"*.*"},
};

template <typename Result>
struct Outcome {
    std::optional<Result> result;
    bool timedOut = false;
    int dialogs = 0;
    std::optional<FileError> failure;  // what the call threw
};

// One call of a dialog, answered by the watcher.
template <typename Ask>
auto ShowAnswered(DialogWatcher::Answer answer, Ask ask) {
    DialogWatcher watcher(std::move(answer));
    Outcome<typename decltype(ask())::value_type> outcome;
    try {
        outcome.result = ask();
    } catch (const FileError& failure) {
        outcome.failure = failure;
    }
    watcher.Finish();
    outcome.timedOut = watcher.TimedOut();
    outcome.dialogs = watcher.DialogCount();
    return outcome;
}

FileDialogRequest Request(const std::wstring& initialFolder) {
    return {.title = L"Choose a module", .fileTypes = kFileTypes, .initialFolder = initialFolder};
}

Outcome<std::wstring> OpenAnswered(DialogWatcher::Answer answer, const std::wstring& initialFolder) {
    return ShowAnswered(std::move(answer), [&] { return AskFileToOpen(nullptr, Request(initialFolder)); });
}

Outcome<std::vector<std::wstring>> OpenSeveralAnswered(DialogWatcher::Answer answer,
                                                       const std::wstring& initialFolder) {
    return ShowAnswered(std::move(answer), [&] { return AskFilesToOpen(nullptr, Request(initialFolder)); });
}

Outcome<SaveDestination> SaveAnswered(DialogWatcher::Answer answer, const std::wstring& initialFolder,
                                      const std::wstring& defaultExtension = L"") {
    return ShowAnswered(std::move(answer),
                        [&] { return AskWhereToSave(nullptr, Request(initialFolder), defaultExtension); });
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
        test_support::WriteWholeFile(folder_ / "vshmain.prx", test_support::SeededBytes(64, 3));
        test_support::WriteWholeFile(folder_ / "second.prx", test_support::SeededBytes(32, 4));
        std::filesystem::create_directory(folder_ / "elsewhere");
    }

    std::wstring Folder() const { return folder_.Path().wstring(); }
    std::wstring InFolder(const std::wstring& name) const { return (folder_ / name).wstring(); }

    TemporaryFolder folder_;
};

// ---- Flags, file types and the result buffer

TEST(FileDialogFlagsTest, FollowTheModeAskedFor) {
    struct Case {
        FileDialogMode mode;
        DWORD expected;
    };
    const Case cases[] = {
        {FileDialogMode::OpenOne, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST},
        {FileDialogMode::OpenSeveral,
         OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER},
        {FileDialogMode::Save, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(FileDialogFlags(c.mode), c.expected);
    }
}

TEST(FileDialogFileTypesTest, EachStringIsClosedByANulAndTheListByOneMore) {
    EXPECT_EQ(FileTypeList(kFileTypes),
              L"Modules (*.prx)\0*.prx\0Binary files (*.bin)\0*.bin\0All files (*.*)\0*.*\0\0"s);
    const FileType oneType[] = {{L"Palettes", L"*.gpl;*.txt"}};
    EXPECT_EQ(FileTypeList(oneType), L"Palettes\0*.gpl;*.txt\0\0"s);
    EXPECT_EQ(FileTypeList({}), L"\0"s);
}

struct BufferCase {
    std::wstring buffer;
    std::wstring expected;
};

TEST(FileDialogResultTest, OneFileIsTheBufferUpToItsFirstNul) {
    const BufferCase cases[] = {
        {L"C:\\data\\vshmain.prx\0\0\0\0"s, L"C:\\data\\vshmain.prx"},
        {L"  C:\\my data\\vshmain.prx  \0\0"s, L"C:\\my data\\vshmain.prx"},
        // What follows the first NUL is left over from before, never part of the path.
        {L"C:\\data\0\\vshmain.prx\0"s, L"C:\\data"},
        {L"C:\\a.prx\0C:\\longer\\old.prx\0"s, L"C:\\a.prx"},
        {L"C:\\data\\vshmain.prx"s, L"C:\\data\\vshmain.prx"},  // no NUL at all
        {L"\0\0\0\0"s, L""},
        {L"   \0\0"s, L""},
        {L"  C:\\my data\\vshmain.prx \t\r\n\f\v\0"s, L"C:\\my data\\vshmain.prx"},
        {L"\u3000x\u3000\0"s, L"\u3000x\u3000"},  // only ASCII spaces are trimmed, not the ideographic one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowToUtf8(c.expected));
        EXPECT_EQ(ChosenFile(c.buffer), c.expected);
    }
}

TEST(FileDialogResultTest, SeveralFilesAreTheFolderJoinedToEachName) {
    struct Case {
        std::wstring buffer;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {L"C:\\data\0a.prx\0b.prx\0\0left over\0\0"s, {L"C:\\data\\a.prx", L"C:\\data\\b.prx"}},
        {L"C:\\\0a.prx\0b.prx\0\0"s, {L"C:\\a.prx", L"C:\\b.prx"}},   // the top of a drive
        {L"C:\\data\\a.prx\0\0\0\0"s, {L"C:\\data\\a.prx"}},          // one file: its full path
        {L"C:\\my data\0 a b.prx\0\0"s, {L"C:\\my data\\ a b.prx"}},  // names kept as they are
        {L"\0\0\0\0"s, {}},
        {L""s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowToUtf8(c.buffer.substr(0, c.buffer.find(L'\0'))));
        EXPECT_EQ(ChosenFiles(c.buffer), c.expected);
    }
}

// ---- The Open dialog

TEST_F(FileDialogTest, OpenReturnsThePathOfTheChosenFile) {
    struct Case {
        const char* name;
        std::wstring typed;
        std::wstring initialFolder;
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
        const auto outcome = OpenAnswered(test_support::ConfirmFileName(c.typed), c.initialFolder);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_EQ(outcome.result, c.expected);
    }
}

TEST_F(FileDialogTest, OpenOffersTheFileTypesGivenWithTheFirstSelected) {
    std::vector<std::wstring> types;
    int selected = -1;
    std::wstring title;
    const auto outcome = OpenAnswered(
        [&](HWND dialog) {
            types = test_support::FileTypes(dialog);
            selected = test_support::SelectedFileType(dialog);
            title = test_support::WindowText(dialog);
            test_support::PressUntilClosed(dialog, IDCANCEL);
        },
        Folder());
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(types, (std::vector<std::wstring>{L"Modules (*.prx)", L"Binary files (*.bin)", L"All files (*.*)"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(title, L"Choose a module");
}

TEST_F(FileDialogTest, CancelledOpenReturnsNothing) {
    const auto open = OpenAnswered(test_support::CancelFileDialog(1), Folder());
    EXPECT_FALSE(open.timedOut);
    EXPECT_EQ(open.dialogs, 1);
    EXPECT_FALSE(open.failure.has_value());  // a cancel is no failure
    EXPECT_FALSE(open.result.has_value());

    const auto several = OpenSeveralAnswered(test_support::CancelFileDialog(), Folder());
    EXPECT_EQ(several.dialogs, 1);
    EXPECT_FALSE(several.failure.has_value());
    EXPECT_FALSE(several.result.has_value());
}

// The file must exist: the dialog says so and stays open instead of returning the name.
TEST_F(FileDialogTest, OpenRefusesAMissingFile) {
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several ? "several files" : "one file");
        std::vector<test_support::SeenMessageBox> seen;
        auto answerAndCancel = [&seen](HWND box) {
            const HWND fileDialog = ::GetWindow(box, GW_OWNER);
            test_support::AcknowledgeMessageBoxes(seen)(box);
            test_support::PressUntilClosed(fileDialog, IDCANCEL);
        };
        const auto answers =
            test_support::InTurn({test_support::ConfirmFileName(InFolder(L"missing.prx")), answerAndCancel});
        int dialogs = 0;
        bool returned = true;
        if (several) {
            const auto outcome = OpenSeveralAnswered(answers, Folder());
            dialogs = outcome.dialogs;
            returned = outcome.result.has_value();
        } else {
            const auto outcome = OpenAnswered(answers, Folder());
            dialogs = outcome.dialogs;
            returned = outcome.result.has_value();
        }
        EXPECT_EQ(dialogs, 2);
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_FALSE(returned);
    }
}

// ---- Several files

TEST_F(FileDialogTest, MultipleSelectionGivesTheFullPathOfEachFile) {
    struct Case {
        const char* name;
        std::wstring typed;
        std::vector<std::wstring> expected;
    };
    const Case cases[] = {
        {"one file", L"vshmain.prx", {InFolder(L"vshmain.prx")}},
        {"two files, in the order chosen",
         L"\"second.prx\" \"vshmain.prx\"",
         {InFolder(L"second.prx"), InFolder(L"vshmain.prx")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = OpenSeveralAnswered(test_support::ConfirmFileName(c.typed), Folder());
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_EQ(outcome.result, c.expected);
    }
}

// ---- The Save As dialog

TEST_F(FileDialogTest, SaveReturnsTheTypedPathAndTheFileType) {
    for (const int fileType : {0, 1, 2}) {
        SCOPED_TRACE(fileType);
        bool picked = false;
        auto answer = [&](HWND dialog) {
            picked = test_support::ChooseFileType(dialog, fileType);
            test_support::EnterFileName(dialog, InFolder(L"new.prx"));
        };
        const auto outcome = SaveAnswered(answer, Folder());
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_TRUE(picked);
        ASSERT_TRUE(outcome.result.has_value());
        EXPECT_EQ(outcome.result->path, InFolder(L"new.prx"));
        EXPECT_EQ(outcome.result->fileType, static_cast<std::size_t>(fileType));
    }
}

TEST_F(FileDialogTest, CancelledSaveReturnsNothingWhateverTheFileType) {
    for (const int fileType : {0, 1, 2}) {
        SCOPED_TRACE(fileType);
        const auto outcome = SaveAnswered(test_support::CancelFileDialog(fileType), Folder());
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_FALSE(outcome.failure.has_value());
        EXPECT_FALSE(outcome.result.has_value());
    }
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionToABareName) {
    struct Case {
        std::wstring defaultExtension;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"prx", InFolder(L"copy.prx")},
        {L"", InFolder(L"copy")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NarrowToUtf8(c.defaultExtension));
        // "All files" has no extension of its own to offer, which leaves the default's turn.
        const auto outcome = SaveAnswered(test_support::ConfirmFileName(L"copy", 2), Folder(), c.defaultExtension);
        EXPECT_FALSE(outcome.timedOut);
        ASSERT_TRUE(outcome.result.has_value());
        EXPECT_EQ(outcome.result->path, c.expected);
    }
}

// Replacing a file is asked first; the answer decides.
TEST_F(FileDialogTest, SaveOverAnExistingFileAsksFirst) {
    std::vector<test_support::SeenMessageBox> seen;
    const auto outcome = SaveAnswered(test_support::InTurn({test_support::ConfirmFileName(InFolder(L"vshmain.prx")),
                                                            test_support::AcknowledgeMessageBoxes(seen, IDYES)}),
                                      Folder());
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.dialogs, 2);
    EXPECT_EQ(seen.size(), 1u);
    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_EQ(outcome.result->path, InFolder(L"vshmain.prx"));
}

// ---- Long paths

// Paths up to the longest the system allows, MAX_PATH less the closing NUL, come back whole.
TEST_F(FileDialogTest, PathsUpToTheLongestComeBackWhole) {
    struct Case {
        const char* name;
        bool save;
        std::size_t length;
    };
    const Case cases[] = {
        {"open, 258 characters", false, 258},
        {"open, 259 characters", false, 259},
        {"save, 258 characters", true, 258},
        {"save, 259 characters", true, 259},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = folder_ / std::to_string(c.length) / (c.save ? "save" : "open");
        const auto path = test_support::PathOfLength(folder, c.length, L"vshmain.prx");
        if (!c.save) {
            test_support::WriteWholeFile(path, test_support::SeededBytes(64, 5));
        }
        ASSERT_EQ(path.wstring().size(), c.length);
        const auto answer = test_support::ConfirmFileName(path.wstring());
        std::optional<std::wstring> chosen;
        bool failed = true;
        if (c.save) {
            const auto outcome = SaveAnswered(answer, Folder());
            EXPECT_FALSE(outcome.timedOut);
            EXPECT_EQ(outcome.dialogs, 1);
            failed = outcome.failure.has_value();
            if (outcome.result) chosen = outcome.result->path;
        } else {
            const auto outcome = OpenAnswered(answer, Folder());
            EXPECT_FALSE(outcome.timedOut);
            EXPECT_EQ(outcome.dialogs, 1);
            failed = outcome.failure.has_value();
            chosen = outcome.result;
        }
        EXPECT_FALSE(failed);
        EXPECT_EQ(chosen, path.wstring());
    }
}

// A path longer than the buffer fails the dialog: an error with its number and description,
// where it used to read as a cancel.
TEST_F(FileDialogTest, APathTooLongForTheBufferIsAFailureNotACancel) {
    for (const std::size_t length : {260u, 261u}) {
        SCOPED_TRACE(length);
        const std::wstring name(length - Folder().size() - 1, L'n');
        const auto outcome = SaveAnswered(test_support::ConfirmFileName(InFolder(name), 1), Folder());
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.dialogs, 1);
        EXPECT_FALSE(outcome.result.has_value());
        ASSERT_TRUE(outcome.failure.has_value());
        EXPECT_EQ(outcome.failure->Number(), static_cast<std::uint32_t>(FNERR_BUFFERTOOSMALL));
        EXPECT_EQ(outcome.failure->Description(), "The path chosen is too long.");
    }
}

// The common dialogs' errors have no system text: each has a description of its own.
TEST(FileDialogErrorTest, EveryErrorOfTheFileDialogsHasItsOwnDescription) {
    const DWORD errors[] = {
        CDERR_DIALOGFAILURE,   CDERR_STRUCTSIZE,      CDERR_INITIALIZATION,  CDERR_NOTEMPLATE,
        CDERR_NOHINSTANCE,     CDERR_LOADSTRFAILURE,  CDERR_FINDRESFAILURE,  CDERR_LOADRESFAILURE,
        CDERR_LOCKRESFAILURE,  CDERR_MEMALLOCFAILURE, CDERR_MEMLOCKFAILURE,  CDERR_NOHOOK,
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
