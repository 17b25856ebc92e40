// Loading, saving and the whole-file reads and writes when the system's calls misbehave: reads and
// writes interrupted, cut short, failing or taking nothing, a close or a sync that fails. What a
// caller sees is either the whole job done or a FileError with the system's error number.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "module_files/module_file.h"
#include "module_files/module_tables.h"
#include "module_files/new_file.h"
#include "module_files/stream_io.h"
#include "module_files/text_file.h"
#include "support/module_fixture.h"
#include "support/sample_colours.h"
#include "system_call_faults.h"

namespace prismonth {
namespace {

using test_support::Call;
using test_support::Fails;
using test_support::FaultPlan;
using test_support::MovesAtMost;
using test_support::Returns;
using test_support::System;

// Build 1's tables, as the layout has them.
constexpr off_t kTextTable = 227048;
constexpr off_t kContextTable = 226892;

// Whether a read or a write asks for bytes of one table alone: never past its end, where the
// buffer it goes to or comes from ends too.
::testing::AssertionResult WithinATable(const test_support::CallMade& made) {
    for (const off_t table : {kTextTable, kContextTable}) {
        if (made.offset >= table && made.offset + static_cast<off_t>(made.count) <= table + 144) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << made.count << " bytes at " << made.offset;
}

// A plan's faults, given to it before the call under test.
using Planner = std::function<void(FaultPlan&)>;

struct TransferCase {
    const char* name;
    Planner plan;
};

std::ostream& operator<<(std::ostream& out, const TransferCase& c) { return out << c.name; }

class Faults : public ::testing::Test {
protected:
    // A module of build 1 holding the sample's colours, put there by the test's own reference.
    void SetUp() override {
        const ModuleColours sample = test_support::SampleColours();
        test_support::WriteWholeFile(
            module_, test_support::MakeModuleImage(ModuleBuild::First, 9, test_support::TableOfColours(sample.text),
                                                   test_support::TableOfColours(sample.context)));
    }

    // Whether the module's two tables hold colours, read from its bytes.
    ::testing::AssertionResult Holds(const ModuleColours& colours) const {
        const test_support::Bytes bytes = test_support::ReadWholeFile(module_);
        if (test_support::GetFloats(bytes, kTextTable) != test_support::TableOfColours(colours.text))
            return ::testing::AssertionFailure() << "the text table differs";
        if (test_support::GetFloats(bytes, kContextTable) != test_support::TableOfColours(colours.context))
            return ::testing::AssertionFailure() << "the context table differs";
        return ::testing::AssertionSuccess();
    }

    // The error number of the FileError that job throws, or 0 when it throws none.
    static std::uint32_t ErrorOf(const std::function<void()>& job) {
        try {
            job();
        } catch (const FileError& error) {
            EXPECT_EQ(error.Description(), std::strerror(static_cast<int>(error.Number())));
            return error.Number();
        }
        return 0;
    }

    test_support::TemporaryFolder folder_;
    const std::filesystem::path module_ = folder_ / "vshmain.prx";
};

// Interrupted and short reads: the load goes on until each table is whole.
class InterruptedReads : public Faults, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(InterruptedReads, StillLoadEveryColour) {
    FaultPlan plan;
    GetParam().plan(plan);
    const auto loaded = test_support::LoadedContents(module_);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->colours == test_support::SampleColours());
    for (const test_support::CallMade& read : plan.Calls(Call::Pread)) EXPECT_TRUE(WithinATable(read));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, InterruptedReads,
    ::testing::Values(TransferCase{"InterruptedOnce", [](FaultPlan& p) { p.Then(Call::Pread, Fails(EINTR)); }},
                      TransferCase{"InterruptedInTheSecondTable",
                                   [](FaultPlan& p) { p.Then(Call::Pread, System()).Then(Call::Pread, Fails(EINTR)); }},
                      TransferCase{"AByteAtATime", [](FaultPlan& p) { p.Always(Call::Pread, MovesAtMost(1)); }},
                      TransferCase{"ShortThenInterrupted",
                                   [](FaultPlan& p) {
                                       p.Then(Call::Pread, MovesAtMost(100))
                                           .Then(Call::Pread, Fails(EINTR))
                                           .Then(Call::Pread, MovesAtMost(43));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Interrupted and short writes: the save goes on until each table is written whole.
class InterruptedWrites : public Faults, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(InterruptedWrites, StillSaveEveryColour) {
    ModuleColours edited = test_support::SampleColours();
    edited.text[0] = test_support::Rgb(1, 2, 3);
    edited.context[11] = test_support::Rgb(250, 251, 252);
    {
        FaultPlan plan;
        GetParam().plan(plan);
        ASSERT_EQ(SaveModule(module_, ModuleBuild::First, edited), std::nullopt);
        for (const test_support::CallMade& write : plan.Calls(Call::Pwrite)) EXPECT_TRUE(WithinATable(write));
    }
    EXPECT_TRUE(Holds(edited));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, InterruptedWrites,
    ::testing::Values(TransferCase{"InterruptedOnce", [](FaultPlan& p) { p.Then(Call::Pwrite, Fails(EINTR)); }},
                      TransferCase{
                          "InterruptedInTheSecondTable",
                          [](FaultPlan& p) { p.Then(Call::Pwrite, System()).Then(Call::Pwrite, Fails(EINTR)); }},
                      TransferCase{"AByteAtATime", [](FaultPlan& p) { p.Always(Call::Pwrite, MovesAtMost(1)); }},
                      TransferCase{"ShortThenInterrupted",
                                   [](FaultPlan& p) {
                                       p.Then(Call::Pwrite, MovesAtMost(143))
                                           .Then(Call::Pwrite, Fails(EINTR))
                                           .Then(Call::Pwrite, MovesAtMost(7));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, EachTableIsReadWholeFromItsFirstByteTextFirst) {
    FaultPlan plan;
    ASSERT_TRUE(test_support::LoadedContents(module_).has_value());
    const std::vector<test_support::CallMade> reads = plan.Calls(Call::Pread);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].offset, kTextTable);
    EXPECT_EQ(reads[0].count, 144u);
    EXPECT_EQ(reads[1].offset, kContextTable);
    EXPECT_EQ(reads[1].count, 144u);
}

TEST_F(Faults, AFailingReadIsTheSystemsError) {
    const struct {
        const char* name;
        Planner plan;
        std::uint32_t error;
    } cases[] = {
        {"fails", [](FaultPlan& p) { p.Then(Call::Pread, Fails(EIO)); }, EIO},
        {"fails in the second table", [](FaultPlan& p) { p.Then(Call::Pread, System()).Then(Call::Pread, Fails(EIO)); },
         EIO},
        {"fails after a short read",
         [](FaultPlan& p) { p.Then(Call::Pread, MovesAtMost(10)).Then(Call::Pread, Fails(EIO)); }, EIO},
        {"interrupted, then fails",
         [](FaultPlan& p) { p.Then(Call::Pread, Fails(EINTR)).Then(Call::Pread, Fails(EBADF)); }, EBADF},
        {"meets the end of the file", [](FaultPlan& p) { p.Then(Call::Pread, Returns(0)); }, ENODATA},
    };
    for (const auto& c : cases) {
        FaultPlan plan;
        c.plan(plan);
        EXPECT_EQ(ErrorOf([&] { LoadModule(module_); }), c.error) << c.name;
    }
}

TEST_F(Faults, AFailingWriteIsTheSystemsErrorAndNeverALoop) {
    const struct {
        const char* name;
        Planner plan;
        std::uint32_t error;
    } cases[] = {
        {"fails", [](FaultPlan& p) { p.Then(Call::Pwrite, Fails(ENOSPC)); }, ENOSPC},
        {"fails in the second table",
         [](FaultPlan& p) { p.Then(Call::Pwrite, System()).Then(Call::Pwrite, Fails(EDQUOT)); }, EDQUOT},
        {"interrupted, then fails",
         [](FaultPlan& p) { p.Then(Call::Pwrite, Fails(EINTR)).Then(Call::Pwrite, Fails(EIO)); }, EIO},
        // A write that takes nothing would be tried for ever.
        {"takes nothing", [](FaultPlan& p) { p.Then(Call::Pwrite, Returns(0)); }, EIO},
        {"takes nothing after a short write",
         [](FaultPlan& p) { p.Then(Call::Pwrite, MovesAtMost(5)).Then(Call::Pwrite, Returns(0)); }, EIO},
    };
    for (const auto& c : cases) {
        FaultPlan plan;
        c.plan(plan);
        EXPECT_EQ(ErrorOf([&] { static_cast<void>(SaveModule(module_, ModuleBuild::First, ModuleColours{})); }),
                  c.error)
            << c.name;
    }
}

TEST_F(Faults, AFailingCloseOrSyncIsReportedAndTheDescriptorIsGone) {
    const struct {
        const char* name;
        Call call;
        std::function<void()> job;
    } cases[] = {
        {"load", Call::Close, [this] { LoadModule(module_); }},
        {"save", Call::Close,
         [this] { static_cast<void>(SaveModule(module_, ModuleBuild::First, test_support::SampleColours())); }},
        {"save's sync", Call::Fsync,
         [this] { static_cast<void>(SaveModule(module_, ModuleBuild::First, test_support::SampleColours())); }},
        {"palette write", Call::Close, [this] { WriteTextFile(folder_ / "theme.gpl", "GIMP Palette\n"); }},
    };
    for (const auto& c : cases) {
        FaultPlan plan;
        plan.Then(c.call, Fails(EIO));
        EXPECT_EQ(ErrorOf(c.job), static_cast<std::uint32_t>(EIO)) << c.name;
        // Every descriptor the job opened is closed, once.
        const std::vector<test_support::CallMade> closes = plan.Calls(Call::Close);
        EXPECT_EQ(closes.size(), plan.Calls(Call::Open).size()) << c.name;
        for (const test_support::CallMade& close : closes) {
            EXPECT_EQ(::fcntl(close.descriptor, F_GETFD), -1) << c.name << ": descriptor " << close.descriptor;
        }
    }
}

TEST_F(Faults, ModuleDescriptorsBlockAndAreNotInheritedOnceOpen) {
    // Opened without blocking, so that a pipe cannot hold the open up, then made to block again
    // for its reads and writes; never handed to a program started meanwhile.
    FaultPlan plan;
    ASSERT_TRUE(test_support::LoadedContents(module_).has_value());
    ASSERT_EQ(SaveModule(module_, ModuleBuild::First, test_support::SampleColours()), std::nullopt);
    for (const Call call : {Call::Pread, Call::Pwrite}) {
        const std::vector<test_support::CallMade> made = plan.Calls(call);
        ASSERT_EQ(made.size(), 2u);
        for (const test_support::CallMade& each : made) {
            EXPECT_EQ(each.statusFlags & O_NONBLOCK, 0);
            EXPECT_EQ(each.statusFlags & O_ACCMODE, call == Call::Pread ? O_RDONLY : O_WRONLY);
            EXPECT_EQ(each.descriptorFlags & FD_CLOEXEC, FD_CLOEXEC);
        }
    }
}

TEST_F(Faults, AFailingStatusCallRefusesTheModule) {
    const struct {
        const char* name;
        Planner plan;
        std::uint32_t error;
    } cases[] = {
        {"fstat at the open", [](FaultPlan& p) { p.Then(Call::Fstat, Fails(EIO)); }, EIO},
        {"fstat for the length",
         [](FaultPlan& p) { p.Then(Call::Fstat, System()).Then(Call::Fstat, Fails(EOVERFLOW)); }, EOVERFLOW},
        {"reading the flags", [](FaultPlan& p) { p.Then(Call::Fcntl, Fails(EBADF)); }, EBADF},
        {"setting the flags", [](FaultPlan& p) { p.Then(Call::Fcntl, System()).Then(Call::Fcntl, Fails(EPERM)); },
         EPERM},
    };
    for (const auto& c : cases) {
        {
            FaultPlan plan;
            c.plan(plan);
            EXPECT_EQ(ErrorOf([&] { LoadModule(module_); }), c.error) << "load: " << c.name;
        }
        FaultPlan plan;
        c.plan(plan);
        EXPECT_EQ(ErrorOf([&] { static_cast<void>(SaveModule(module_, ModuleBuild::First, ModuleColours{})); }),
                  c.error)
            << "save: " << c.name;
    }
    EXPECT_TRUE(Holds(test_support::SampleColours()));
}

// The whole-file writes and reads of palettes, and of the standard streams, over the same loops.
TEST_F(Faults, TextFilesAreWrittenAndReadWholeWhateverTheCallsTake) {
    const std::string text = "GIMP Palette\nName: vshmain.prx\nColumns: 12\n#\n  0   0 200\tJanuary-text\n";
    const auto path = folder_ / "theme.gpl";
    const Planner plans[] = {
        [](FaultPlan& p) { p.Then(Call::Write, Fails(EINTR)).Then(Call::Read, Fails(EINTR)); },
        [](FaultPlan& p) { p.Always(Call::Write, MovesAtMost(1)).Always(Call::Read, MovesAtMost(1)); },
        [](FaultPlan& p) {
            p.Then(Call::Write, MovesAtMost(7)).Then(Call::Write, Fails(EINTR)).Then(Call::Write, MovesAtMost(20));
        },
    };
    for (const Planner& planned : plans) {
        FaultPlan plan;
        planned(plan);
        WriteTextFile(path, text);
        EXPECT_EQ(ReadTextFile(path, text.size()), text);
        for (const Call call : {Call::Read, Call::Write}) {
            for (const test_support::CallMade& made : plan.Calls(call)) {
                EXPECT_EQ(made.statusFlags & O_ACCMODE, call == Call::Read ? O_RDONLY : O_WRONLY);
                EXPECT_EQ(made.descriptorFlags & FD_CLOEXEC, FD_CLOEXEC);
            }
        }
    }
    EXPECT_EQ(test_support::ReadWholeFile(path).size(), text.size());
}

TEST_F(Faults, AFailingTextWriteOrReadIsTheSystemsError) {
    const auto path = folder_ / "theme.gpl";
    const struct {
        const char* name;
        Planner plan;
        std::uint32_t error;
    } cases[] = {
        {"write fails", [](FaultPlan& p) { p.Then(Call::Write, Fails(ENOSPC)); }, ENOSPC},
        {"write takes nothing", [](FaultPlan& p) { p.Then(Call::Write, Returns(0)); }, EIO},
        {"write takes nothing after a short one",
         [](FaultPlan& p) { p.Then(Call::Write, MovesAtMost(3)).Then(Call::Write, Returns(0)); }, EIO},
        {"write interrupted, then fails",
         [](FaultPlan& p) { p.Then(Call::Write, Fails(EINTR)).Then(Call::Write, Fails(EPIPE)); }, EPIPE},
    };
    for (const auto& c : cases) {
        FaultPlan plan;
        c.plan(plan);
        EXPECT_EQ(ErrorOf([&] { WriteTextFile(path, "GIMP Palette\n"); }), c.error) << c.name;
    }
    WriteTextFile(path, "GIMP Palette\n");
    FaultPlan plan;
    plan.Then(Call::Read, Fails(EINTR)).Then(Call::Read, Fails(EIO));
    EXPECT_EQ(ErrorOf([&] { ReadTextFile(path, 100); }), static_cast<std::uint32_t>(EIO));
}

// The backup: a copy that the system's calls cut short or interrupt is still whole, one they fail
// is reported and leaves nothing behind.
class BackupFaults : public Faults, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(BackupFaults, TheCopyIsWholeWhateverTheWritesTake) {
    const auto copy = folder_ / "vshmain.prx.bak";
    {
        FaultPlan plan;
        GetParam().plan(plan);
        ASSERT_EQ(CopyModule(module_, copy), CopyOutcome::Copied);
        // After a short or interrupted write, the next asks for what is left of the block.
        std::size_t left = 0;
        for (const test_support::CallMade& write : plan.Calls(Call::Write)) {
            if (left != 0) {
                EXPECT_EQ(write.count, left);
            }
            left = write.count - static_cast<std::size_t>(std::max(write.result, 0LL));
        }
    }
    EXPECT_TRUE(test_support::ReadWholeFile(copy) == test_support::ReadWholeFile(module_));
}

INSTANTIATE_TEST_SUITE_P(
    Copies, BackupFaults,
    ::testing::Values(TransferCase{"InterruptedOnce", [](FaultPlan& p) { p.Then(Call::Write, Fails(EINTR)); }},
                      TransferCase{"ShortWrites", [](FaultPlan& p) { p.Always(Call::Write, MovesAtMost(1000)); }},
                      TransferCase{"ShortThenInterrupted",
                                   [](FaultPlan& p) {
                                       p.Then(Call::Write, MovesAtMost(4097))
                                           .Then(Call::Write, Fails(EINTR))
                                           .Then(Call::Write, MovesAtMost(3));
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Faults, ABackupThatFailsIsReportedAndRemoved) {
    const auto copy = folder_ / "vshmain.prx.bak";
    const struct {
        const char* name;
        Planner plan;
        std::uint32_t error;
    } cases[] = {
        {"write fails", [](FaultPlan& p) { p.Then(Call::Write, Fails(ENOSPC)); }, ENOSPC},
        {"write takes nothing", [](FaultPlan& p) { p.Then(Call::Write, Returns(0)); }, EIO},
        {"write fails after a short one",
         [](FaultPlan& p) { p.Then(Call::Write, MovesAtMost(10)).Then(Call::Write, Fails(EDQUOT)); }, EDQUOT},
        {"sync fails", [](FaultPlan& p) { p.Then(Call::Fsync, Fails(EIO)); }, EIO},
        // Closing the module succeeds; closing the copy, which a network file system may fail
        // for a write it could not make, does not.
        {"close fails", [](FaultPlan& p) { p.Then(Call::Close, System()).Then(Call::Close, Fails(EIO)); }, EIO},
    };
    for (const auto& c : cases) {
        FaultPlan plan;
        c.plan(plan);
        EXPECT_EQ(ErrorOf([&] { static_cast<void>(CopyModule(module_, copy)); }), c.error) << c.name;
        EXPECT_FALSE(std::filesystem::exists(copy)) << c.name;
        EXPECT_EQ(plan.Calls(Call::Close).size(), plan.Calls(Call::Open).size()) << c.name;
    }
}

TEST_F(Faults, ABackupHasTheModeTheUmaskLeavesAndMayTakeDescriptorZero) {
    const auto copy = folder_ / "vshmain.prx.bak";
    for (const auto& [umask, mode] : {std::pair{022u, 0644u}, std::pair{0u, 0666u}, std::pair{077u, 0600u}}) {
        const mode_t before = ::umask(umask);
        const CopyOutcome outcome = CopyModule(module_, copy);
        ::umask(before);
        ASSERT_EQ(outcome, CopyOutcome::Copied);
        struct stat status {};
        ASSERT_EQ(::stat(copy.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode) << "umask " << umask;
        std::filesystem::remove(copy);
    }
    // With standard input closed, descriptor 0 is the first free one, and the copy takes it.
    const int input = ::dup(STDIN_FILENO);
    ASSERT_GE(input, 0);
    ::close(STDIN_FILENO);
    bool created = false;
    int descriptor = -1;
    try {
        FaultPlan plan;
        std::optional<NewFile> file = NewFile::Create(copy.native());
        created = file.has_value();
        if (file) {
            file->Append(std::as_bytes(std::span("backup", 6)));
            file->Keep();
        }
        if (const auto writes = plan.Calls(Call::Write); !writes.empty()) descriptor = writes.front().descriptor;
    } catch (const FileError& error) {
        ADD_FAILURE() << error.what();
    }
    ::dup2(input, STDIN_FILENO);
    ::close(input);
    EXPECT_TRUE(created);
    EXPECT_EQ(descriptor, 0);
    EXPECT_EQ(test_support::ReadWholeFile(copy).size(), 6u);
}

}  // namespace
}  // namespace prismonth
