#pragma once

// The file layer's system calls in a test's hands. The layer is built once more for these tests
// with PRISMONTH_SYSTEM_CALL_SEAM (module_files/system_calls.h), and its calls come here: each
// does what the test planned for it (fails, is interrupted, moves fewer bytes, returns what the
// system never would) and otherwise what the system does. Nothing else in the test program, the
// test framework included, goes through here.

#include <sys/types.h>

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace prismonth::test_support {

enum class Call { Open, Close, Fstat, Fcntl, Fsync, Read, Write, Pread, Pwrite, Unlink };

// What one call does instead of the system's call alone.
struct Fault {
    enum class Kind { System, Fail, Return, MoveAtMost } kind = Kind::System;
    long long value = 0;
};

// The system's own call: to let calls through before a fault.
inline Fault System() { return {Fault::Kind::System, 0}; }
// Returns -1 with errno set to error, having done nothing; a close closes all the same, as
// Linux's does whatever it reports. EINTR: interrupted before anything moved.
inline Fault Fails(int error) { return {Fault::Kind::Fail, error}; }
// Returns value, having done nothing and with errno 0 (a write that takes nothing: 0).
inline Fault Returns(long long value) { return {Fault::Kind::Return, value}; }
// A read or a write of at most bytes of those asked for, as a pipe or a full disk may do.
inline Fault MovesAtMost(std::size_t bytes) { return {Fault::Kind::MoveAtMost, static_cast<long long>(bytes)}; }

// One call that the layer made, as it made it.
struct CallMade {
    Call call;
    int descriptor = -1;
    std::size_t count = 0;  // bytes asked for
    off_t offset = -1;      // of pread and pwrite
    long long result = 0;   // what it returned
    // Of the descriptor of a read or a write, when it was made: fcntl's F_GETFL and F_GETFD.
    int statusFlags = 0;
    int descriptorFlags = 0;
};

// The faults of one test, while it lives; only one at a time.
class FaultPlan {
public:
    FaultPlan();
    ~FaultPlan();
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    // The next call of this kind does what fault says; each fault is used once, in order.
    FaultPlan& Then(Call call, Fault fault);
    // Once those are used, every call of this kind does what fault says.
    FaultPlan& Always(Call call, Fault fault);

    // What the next call of this kind is to do; a System fault when nothing is planned.
    Fault Next(Call call);
    void Record(const CallMade& made) { calls_.push_back(made); }

    // The calls of one kind, in order.
    std::vector<CallMade> Calls(Call call) const;

private:
    std::map<Call, std::deque<Fault>> planned_;
    std::map<Call, Fault> always_;
    std::vector<CallMade> calls_;
};

}  // namespace prismonth::test_support
