// Contexts of several printers read their descriptions on threads of their own, and the
// records and options of every load come from slabs the whole process shares: two loads at
// once interleave their blocks in the same slabs, and one load's release frees blocks beside
// those the other is still making.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "DescriptionFixture.h"
#include "GeneratedDescription.h"
#include "support/FailingAllocator.h"

namespace {

constexpr int LoadingThreads = 2;
constexpr int LoadsPerThread = 4;
constexpr DWORD ThreadWaitMilliseconds = 60000;

struct LoadWork {
    const std::wstring* text;
    const std::wstring* expected;
    int sameModels;
};

DWORD WINAPI LoadOverAndOver(void* parameter)
{
    auto* work = static_cast<LoadWork*>(parameter);
    for (int load = 0; load < LoadsPerThread; ++load) {
        TestDescription description;
        if (Succeeded(ParseText(description.model, *work->text)) &&
            DumpDescription(description.model) == *work->expected)
            ++work->sameModels;
    }
    return 0;
}

TEST(ConcurrentLoad, LoadsOnTwoThreadsAtOnceBuildTheModelOfALoadAlone)
{
    DescriptionShape shape;
    shape.features = 30;
    shape.optionsPerFeature = 20;
    shape.constraints = 3000;
    // Empty options make expansion copies, records made during the walk.
    shape.oneEmptyEvery = 5;
    const std::string bytes = GenerateDescription(shape);
    const std::wstring text(bytes.begin(), bytes.end());
    std::wstring expected;
    {
        TestDescription alone;
        ASSERT_EQ(ParseText(alone.model, text), ResultOk);
        expected = DumpDescription(alone.model);
    }
    const long before = LiveAllocationCount();

    LoadWork work[LoadingThreads];
    HANDLE threads[LoadingThreads];
    for (int i = 0; i < LoadingThreads; ++i) {
        work[i] = LoadWork{&text, &expected, 0};
        threads[i] = CreateThread(nullptr, 0, &LoadOverAndOver, &work[i], 0, nullptr);
        ASSERT_NE(threads[i], nullptr);
    }
    EXPECT_EQ(WaitForMultipleObjects(LoadingThreads, threads, TRUE, ThreadWaitMilliseconds), WAIT_OBJECT_0);
    for (int i = 0; i < LoadingThreads; ++i) {
        CloseHandle(threads[i]);
        EXPECT_EQ(work[i].sameModels, LoadsPerThread) << "thread " << i;
    }
    EXPECT_EQ(LiveAllocationCount(), before) << "every slab goes back with the last model";
}

} // namespace
