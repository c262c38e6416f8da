#include "base/GlobalBuffers.h"
#include "base/OsKind.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(GlobalBuffers, AreZeroedWritableAndFreedThroughTheirHandle)
{
    wchar_t* wide = AllocWideBuffer(16);
    ASSERT_NE(wide, nullptr);
    EXPECT_GE(GlobalSize(GlobalHandle(wide)), 32u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(wide[i], L'\0');
    wide[15] = L'x';
    FreeGlobalBuffer(wide);

    unsigned char* bytes = AllocByteBuffer(5);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[4], 0);
    FreeByteBuffer(bytes);

    EXPECT_EQ(AllocWideBuffer(0), nullptr);
    EXPECT_EQ(AllocWideBuffer(SIZE_MAX / 2 + 1), nullptr);
    FreeGlobalBuffer(nullptr);
}

TEST(GlobalBuffers, AddressTestRefusesNoneAndWrapAround)
{
    int value = 0;
    EXPECT_TRUE(IsValidAddress(&value, sizeof(value), true));
    EXPECT_FALSE(IsValidAddress(nullptr, 1, false));
    EXPECT_FALSE(IsValidAddress(&value, SIZE_MAX, false));
}

TEST(OsKind, NtPlatformFromVersionFive)
{
    EXPECT_EQ(GetOsKind(), OsKindNt5OrLater);
}

// A whole description's text is read into a buffer of this size class; the next large request
// takes the kept buffer back, zeroed, as long as it is large enough.
TEST(GlobalBuffers, KeepOneLargeBufferForTheNextLargeRequest)
{
    ReleaseKeptBuffer();
    constexpr size_t Large = 300 * 1024; // characters: 600 KB
    constexpr size_t Small = 1000;
    struct Case {
        const char* what;
        size_t firstChars;     // allocated and freed first
        size_t secondChars;    // then asked for
        bool keptAfterFree;    // the first is kept
        bool keptAfterSecond;  // something is still kept once the second is handed out
    } cases[] = {
        {"a large buffer serves a request as large", Large, Large, true, false},
        {"a large buffer serves a smaller large request", Large, Large / 2, true, false},
        {"a larger request frees the kept buffer and gets a fresh one", Large, Large * 2, true, false},
        {"a small request never takes the kept buffer", Large, Small, true, true},
        {"a small buffer is freed, not kept", Small, Small, false, false},
        {"a buffer past the limit is freed, not kept", 5 * 1024 * 1024, Large, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wchar_t* first = AllocWideBuffer(c.firstChars);
        ASSERT_NE(first, nullptr);
        first[0] = L'x';
        first[c.firstChars - 1] = L'y';
        FreeGlobalBuffer(first);
        EXPECT_EQ(KeptBufferBytes() >= c.firstChars * sizeof(wchar_t), c.keptAfterFree);
        wchar_t* second = AllocWideBuffer(c.secondChars);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(KeptBufferBytes() > 0, c.keptAfterSecond);
        // Whatever it is, the buffer is zeroed as far as it was asked for.
        EXPECT_EQ(second[0], L'\0');
        EXPECT_EQ(second[c.secondChars - 1], L'\0');
        FreeGlobalBuffer(second);
        ReleaseKeptBuffer();
        EXPECT_EQ(KeptBufferBytes(), 0u);
    }
}

TEST(GlobalBuffers, KeptBufferIsReleasedOnRequest)
{
    wchar_t* buffer = AllocWideBuffer(300 * 1024);
    ASSERT_NE(buffer, nullptr);
    FreeGlobalBuffer(buffer);
    EXPECT_GE(KeptBufferBytes(), 600u * 1024u);
    ReleaseKeptBuffer();
    EXPECT_EQ(KeptBufferBytes(), 0u);
    ReleaseKeptBuffer(); // none kept: nothing happens
}
