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
