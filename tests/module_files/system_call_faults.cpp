#include "system_call_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <stdexcept>

#include "module_files/system_calls.h"

namespace prismonth::test_support {
namespace {

FaultPlan* active = nullptr;

bool MovesBytes(Call call) {
    return call == Call::Read || call == Call::Write || call == Call::Pread || call == Call::Pwrite;
}

// The system's call, run(count), or the planned fault in its place; recorded with its result.
template <class Run>
auto Made(CallMade made, Run run) -> decltype(run(made.count)) {
    using Result = decltype(run(made.count));
    if (active == nullptr) return run(made.count);
    if (MovesBytes(made.call)) {
        made.statusFlags = ::fcntl(made.descriptor, F_GETFL);
        made.descriptorFlags = ::fcntl(made.descriptor, F_GETFD);
    }
    const Fault fault = active->Next(made.call);
    Result result = -1;
    int error = 0;
    switch (fault.kind) {
    case Fault::Kind::System:
        result = run(made.count);
        error = errno;
        break;
    case Fault::Kind::Fail:
        if (made.call == Call::Close) run(made.count);
        error = static_cast<int>(fault.value);
        break;
    case Fault::Kind::Return:
        result = static_cast<Result>(fault.value);
        error = 0;  // what an error before left there cannot pass for this call's
        break;
    case Fault::Kind::MoveAtMost:
        result = run(std::min(made.count, static_cast<std::size_t>(fault.value)));
        error = errno;
        break;
    }
    made.result = static_cast<long long>(result);
    active->Record(made);
    errno = error;
    return result;
}

}  // namespace

FaultPlan::FaultPlan() {
    if (active != nullptr) throw std::logic_error("one fault plan at a time");
    active = this;
}

FaultPlan::~FaultPlan() { active = nullptr; }

FaultPlan& FaultPlan::Then(Call call, Fault fault) {
    planned_[call].push_back(fault);
    return *this;
}

FaultPlan& FaultPlan::Always(Call call, Fault fault) {
    always_[call] = fault;
    return *this;
}

Fault FaultPlan::Next(Call call) {
    std::deque<Fault>& planned = planned_[call];
    if (!planned.empty()) {
        const Fault fault = planned.front();
        planned.pop_front();
        return fault;
    }
    const auto always = always_.find(call);
    return always == always_.end() ? System() : always->second;
}

std::vector<CallMade> FaultPlan::Calls(Call call) const {
    std::vector<CallMade> calls;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(calls),
                 [call](const CallMade& made) { return made.call == call; });
    return calls;
}

}  // namespace prismonth::test_support

namespace prismonth::system_calls {

using test_support::Call;
using test_support::Made;

int open(const char* path, int flags, mode_t mode) {
    return Made({Call::Open}, [&](std::size_t) { return ::open(path, flags, mode); });
}

int close(int descriptor) {
    return Made({Call::Close, descriptor}, [&](std::size_t) { return ::close(descriptor); });
}

int fstat(int descriptor, struct stat* status) {
    return Made({Call::Fstat, descriptor}, [&](std::size_t) { return ::fstat(descriptor, status); });
}

int fcntl(int descriptor, int command, int argument) {
    return Made({Call::Fcntl, descriptor}, [&](std::size_t) { return ::fcntl(descriptor, command, argument); });
}

int fsync(int descriptor) {
    return Made({Call::Fsync, descriptor}, [&](std::size_t) { return ::fsync(descriptor); });
}

ssize_t read(int descriptor, void* buffer, std::size_t count) {
    return Made({Call::Read, descriptor, count},
                [&](std::size_t allowed) { return ::read(descriptor, buffer, allowed); });
}

ssize_t write(int descriptor, const void* buffer, std::size_t count) {
    return Made({Call::Write, descriptor, count},
                [&](std::size_t allowed) { return ::write(descriptor, buffer, allowed); });
}

ssize_t pread(int descriptor, void* buffer, std::size_t count, off_t offset) {
    return Made({Call::Pread, descriptor, count, offset},
                [&](std::size_t allowed) { return ::pread(descriptor, buffer, allowed, offset); });
}

ssize_t pwrite(int descriptor, const void* buffer, std::size_t count, off_t offset) {
    return Made({Call::Pwrite, descriptor, count, offset},
                [&](std::size_t allowed) { return ::pwrite(descriptor, buffer, allowed, offset); });
}

int unlink(const char* path) {
    return Made({Call::Unlink}, [&](std::size_t) { return ::unlink(path); });
}

}  // namespace prismonth::system_calls
