/*
 * Checks two test helpers against real Windows calls: MessageBoxW must be answered and recorded
 * while a DialogDriver lives, and a TempDir folder must be gone once its object is.
 */
#include "support/DialogDriver.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(DialogDriver, RecordsAndAnswersMessageBoxes)
{
    DialogDriver driver;
    driver.AnswerBoxesWith(IDNO);
    int answer = MessageBoxW(nullptr, L"Replace the file?", L"Presets", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, L"Presets");
    EXPECT_EQ(driver.Boxes()[0].text, L"Replace the file?");
    EXPECT_EQ(driver.Boxes()[0].buttons, (std::vector<int>{IDYES, IDNO}));

    // A box without the chosen button gets its first one.
    EXPECT_EQ(MessageBoxW(nullptr, L"Done", L"Info", MB_OK), IDOK);
    EXPECT_EQ(driver.Boxes().size(), 2u);
}

TEST(TempDir, MakesAndRemovesAFolder)
{
    // The path is kept outside the block, so it can still be checked after the destructor has
    // removed the folder.
    std::wstring path;
    {
        TempDir dir;
        path = dir.Path();
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(dir.WriteFile(L"a.txt", "abc"));
        EXPECT_EQ(dir.ReadFile(L"a.txt"), "abc");
    }
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}
