#pragma once

// The program's operator new, replaced for every test program (a replacement is per program):
// it counts the live blocks and, when a test arms it, fails one chosen allocation of the arming
// thread, so that a test can walk an operation through every allocation it makes and show that
// each failure is answered as a failure with everything built so far released.
//
// With FA_TRACE set in the environment, the failed allocation's return addresses are printed to
// stderr ("FA 0x..."), one a line, for i686-w64-mingw32-addr2line -f -C -e PROGRAM.

// Live blocks of the program's operator new; a balanced piece of code leaves it unchanged.
long LiveAllocationCount();

// While alive, the allocation numbered `failAt` (0 = the next one) of this thread fails: the
// throwing forms throw std::bad_alloc, the nothrow forms answer null. Later ones succeed again.
class FailingAllocation {
public:
    explicit FailingAllocation(long failAt);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the chosen allocation was reached (and failed).
    bool Failed() const;
    // Allocations of this thread since the scope began.
    long Allocations() const;
};

// While alive, this thread's allocations are neither failed nor counted: the test's own helpers
// (the dialog driver's hook, say) run inside the operation without taking its failure.
class AllocationFailuresPaused {
public:
    AllocationFailuresPaused();
    ~AllocationFailuresPaused();
    AllocationFailuresPaused(const AllocationFailuresPaused&) = delete;
    AllocationFailuresPaused& operator=(const AllocationFailuresPaused&) = delete;
};

// Runs `operation` once per allocation it makes, failing each in turn, and then once with no
// failure; `check(failed)` is called after each run with whether an allocation was failed.
// Stops after `limit` runs so that an operation that allocates without end cannot hang a test.
template <typename Operation, typename Check>
long ForEachFailingAllocation(Operation operation, Check check, long limit = 20000)
{
    for (long failAt = 0; failAt < limit; ++failAt) {
        bool failed;
        {
            FailingAllocation failing(failAt);
            operation();
            failed = failing.Failed();
        }
        check(failed);
        if (!failed) return failAt;
    }
    return limit;
}
