// The Windows console program, run as a process: a round trip through files and pipes, with
// a name that no code page holds.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/module_fixture.h"
#include "support/program_path.h"
#include "support/project_version.h"
#include "support/quantised_module.h"
#include "module_files/text_encoding.h"

namespace prismonth {
namespace {

struct ChildResult {
    DWORD exitCode = 0;
    std::string out;
    std::string err;
};

std::wstring CliPath() {
    std::wstring path = test_support::ProgramPath();
    return path.replace(path.find_last_of(L"\\/") + 1, std::wstring::npos, L"prismonth-cli.exe");
}

struct Handle {
    HANDLE value = nullptr;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    void Close() {
        if (value != nullptr) ::CloseHandle(value);
        value = nullptr;
    }
};

// One end for the child (inherited), one for the test (not).
void MakePipe(Handle& read, Handle& write, bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    ASSERT_TRUE(::CreatePipe(&read.value, &write.value, &inherit, 0));
    ::SetHandleInformation(childReads ? write.value : read.value, HANDLE_FLAG_INHERIT, 0);
}

std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    DWORD count = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &count, nullptr) && count > 0) text.append(buffer, count);
    return text;
}

ChildResult RunCli(const std::wstring& arguments, const std::string& input = "") {
    Handle inRead, inWrite, outRead, outWrite, errRead, errWrite;
    MakePipe(inRead, inWrite, true);
    MakePipe(outRead, outWrite, false);
    MakePipe(errRead, errWrite, false);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead.value;
    startup.hStdOutput = outWrite.value;
    startup.hStdError = errWrite.value;
    std::wstring commandLine = L"\"" + CliPath() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    ChildResult result;
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                          &startup, &process)) {
        ADD_FAILURE() << "cannot start prismonth-cli.exe: " << ::GetLastError();
        return result;
    }
    inRead.Close();
    outWrite.Close();
    errWrite.Close();
    std::thread writer([&] {
        DWORD written = 0;
        if (!input.empty())
            ::WriteFile(inWrite.value, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        inWrite.Close();
    });
    std::thread errors([&] { result.err = ReadAll(errRead.value); });
    result.out = ReadAll(outRead.value);
    errors.join();
    writer.join();
    Handle thread, child;
    thread.value = process.hThread;
    child.value = process.hProcess;
    ::WaitForSingleObject(child.value, 30000);
    ::GetExitCodeProcess(child.value, &result.exitCode);
    return result;
}

std::wstring Quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

std::string Text(const test_support::Bytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

class WindowsCliFolder : public ::testing::Test {
protected:
    WindowsCliFolder() { std::filesystem::create_directories(folder_); }

    test_support::TemporaryFolder temporary_;
    const std::filesystem::path folder_ = temporary_ / std::filesystem::path(u8"Th\u00e8me \u6708 \U0001F3A8");
    const std::filesystem::path module_ = folder_ / L"vshmain.prx";
};

class WindowsCli : public WindowsCliFolder, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(WindowsCli, ExportThenImportLeavesTheModuleByteForByte) {
    const test_support::Bytes original = test_support::MakeQuantisedModule(ModuleBuild::Second, 900);
    test_support::WriteWholeFile(module_, original);
    const std::wstring format = GetParam();
    const std::filesystem::path palette = folder_ / (L"theme." + format);

    ChildResult result = RunCli(L"export " + Quoted(module_) + L" -o " + Quoted(palette));
    ASSERT_EQ(result.exitCode, 0u) << result.err;
    EXPECT_EQ(result.err, "");
    result = RunCli(L"import " + Quoted(module_) + L" " + Quoted(palette));
    ASSERT_EQ(result.exitCode, 0u) << result.err;
    EXPECT_EQ(result.out, NarrowToUtf8(module_.wstring()) + ": nothing to change; nothing was written.\n");
    EXPECT_TRUE(test_support::ReadWholeFile(module_) == original);

    // Through the pipes: the bytes as in the file, no line break translated either way.
    const ChildResult exported = RunCli(L"export " + Quoted(module_) + L" --format " + format);
    ASSERT_EQ(exported.exitCode, 0u) << exported.err;
    EXPECT_EQ(exported.out, Text(test_support::ReadWholeFile(palette)));
    EXPECT_EQ(exported.out.find("\r\n") != std::string::npos, format == std::wstring(L"txt"));
    result = RunCli(L"import " + Quoted(module_) + L" -", exported.out);
    ASSERT_EQ(result.exitCode, 0u) << result.err;
    EXPECT_TRUE(test_support::ReadWholeFile(module_) == original);
}

INSTANTIATE_TEST_SUITE_P(Formats, WindowsCli, ::testing::Values(L"gpl", L"txt", L"json"),
                         [](const auto& info) { return NarrowToUtf8(info.param); });

// --backup on Windows: a byte-for-byte copy beside the module before it is written, never over an
// existing file, and a copy that cannot be made leaves the module as it was.
TEST_F(WindowsCliFolder, BackupIsACopyThatNeverReplacesAFile) {
    const test_support::Bytes original = test_support::MakeQuantisedModule(ModuleBuild::First, 901);
    test_support::WriteWholeFile(module_, original);
    const std::filesystem::path backup = folder_ / L"vshmain.prx.bak";
    const std::string modulePath = NarrowToUtf8(module_.wstring());
    const std::string backupPath = NarrowToUtf8(backup.wstring());

    ChildResult result = RunCli(L"set --backup " + Quoted(module_) + L" jan.text=#010203");
    ASSERT_EQ(result.exitCode, 0u) << result.err;
    EXPECT_NE(
        result.out.find("Saved " + modulePath + ": 1 colour changed; the module as it was is " + backupPath + ".\n"),
        std::string::npos)
        << result.out;
    EXPECT_TRUE(test_support::ReadWholeFile(backup) == original);
    const test_support::Bytes changed = test_support::ReadWholeFile(module_);
    EXPECT_FALSE(changed == original);

    result = RunCli(L"set --backup " + Quoted(module_) + L" jan.text=#040506");
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.err, "prismonth-cli: " + backupPath +
                              ": exists already, and a backup never replaces a file; nothing was written\n");
    EXPECT_TRUE(test_support::ReadWholeFile(module_) == changed);
    EXPECT_TRUE(test_support::ReadWholeFile(backup) == original);

    // A suffix that leads into a folder that is not there: no copy, no write.
    result = RunCli(L"set " + Quoted(module_) + L" --backup=\\none\\x.bak jan.text=#040506");
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.err.rfind("prismonth-cli: " + modulePath + "\\none\\x.bak: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("; without its backup, the module was not written\n"), std::string::npos) << result.err;
    EXPECT_TRUE(test_support::ReadWholeFile(module_) == changed);
}

TEST(WindowsCliErrors, NameTheFileInUtf8AndExitWithOne) {
    test_support::TemporaryFolder temporary;
    const std::filesystem::path missing = temporary / std::filesystem::path(u8"\u6708.prx");
    const ChildResult result = RunCli(L"show " + Quoted(missing));
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("prismonth-cli: " + NarrowToUtf8(missing.wstring()) + ": ", 0), 0u) << result.err;

    const ChildResult usage = RunCli(L"show");
    EXPECT_EQ(usage.exitCode, 2u);
    EXPECT_NE(usage.err.find("MODULE is required"), std::string::npos) << usage.err;

    for (const wchar_t* option : {L"--version", L"-V"}) {
        const ChildResult version = RunCli(option);
        EXPECT_EQ(version.exitCode, 0u);
        EXPECT_EQ(version.out, "prismonth-cli " + test_support::ReleaseVersion() + "\n");
    }
}

}  // namespace
}  // namespace prismonth
