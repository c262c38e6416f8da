/*
 * Checks how a component's path is made from the base file name that the host reports: the
 * extension is replaced according to the type, and setting C picks another one for the description
 * file. Base names that are relative, lack a three-letter extension or do not fit the buffer are
 * rejected. The last test checks that LoadDriverLibrary likewise takes absolute paths only. The
 * host is a double with state shared by all tests, so SetUp resets it before connecting the
 * callbacks.
 */
#include <gtest/gtest.h>

#include "BindingFixture.h"

namespace {

class ComponentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostDoubleReset();
        model.host = &host;
        host.InitHostCallbacks(&model, GetModuleHandleW(nullptr), HostDoubleCookie());
    }

    // The size goes in as the buffer's capacity and comes back as the path's length, so it is set
    // anew for each call. The path is left as the previous call wrote it, which lets a test see
    // whether a failing call emptied it.
    Result Build(int type, int settingC = 0)
    {
        size_t size = 260;
        return BuildComponentFileName(&host, settingC, path, &size, type);
    }

    FakeBindingOwner model;
    HostCallbacks host;
    wchar_t path[260] = {};
};

TEST_F(ComponentFilesTest, EveryTypeGetsItsExtension)
{
    HostDoubleSetBaseFileName(L"C:\\drv\\model.ppd");
    // The index is the component type. The null entries at 21 and 23 are types without an
    // extension, which must fail inside the range just as -1 and 1000 do outside it.
    const wchar_t* expected[] = {
        L"ppd", L"cmm", L"uim", L"ccm", L"dev", L"lan", L"oem", L"par", L"pim", L"usm", L"uss", L"fax",
        L"mbx", L"hlp", L"fin", L"ext", L"chm", L"bdi", L"cin", L"rpc", L"dll", nullptr, L"xml", nullptr,
    };
    for (int type = 0; type < static_cast<int>(std::size(expected)); ++type) {
        Result result = Build(type);
        if (expected[type] == nullptr) {
            EXPECT_EQ(result, ResultFailure) << type;
            // The preceding type left another extension in the buffer, so finding .ppd here shows
            // that the host's name was fetched before the type was refused.
            EXPECT_STREQ(path, L"C:\\drv\\model.ppd") << "the name stays as the host wrote it";
        } else {
            EXPECT_EQ(result, ResultOk) << type;
            EXPECT_EQ(std::wstring(path), std::wstring(L"C:\\drv\\model.") + expected[type]) << type;
        }
    }
    EXPECT_EQ(Build(-1), ResultFailure);
    EXPECT_EQ(Build(1000), ResultFailure);
    // With setting C at 1 the description file gets pdd instead of ppd.
    EXPECT_EQ(Build(DescriptionFile, 1), ResultOk);
    EXPECT_STREQ(path, L"C:\\drv\\model.pdd");
    EXPECT_EQ(Build(EngineLibrary, 1), ResultOk) << "setting C changes the description file only";
    EXPECT_STREQ(path, L"C:\\drv\\model.ext");
}

// Only an absolute path ending in a three-letter extension names a driver's file: anything
// else would let a library be found along the search path.
TEST_F(ComponentFilesTest, BaseNamesThatAreNotAbsoluteWithAnExtensionFail)
{
    struct Case {
        const wchar_t* baseName;
        bool accepted;
    };
    const Case cases[] = {
        {L"C:\\drv\\model.ppd", true},
        {L"c:/drv/model.ppd", true},
        {L"\\\\server\\share\\model.ppd", true},
        {L"model.ppd", false},
        {L"drv\\model.ppd", false},
        {L"\\drv\\model.ppd", false},
        {L"C:model.ppd", false},
        {L"C:\\drv\\model", false},
        {L"C:\\drv\\model.pp", false},
        {L"C:\\drv\\model.ppdx", false},
        {L"C:\\drv.ppd\\model", false},
        {L"C:\\drv\\.ppd", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        HostDoubleSetBaseFileName(c.baseName);
        // The empty entry is run as a single blank, which is neither absolute nor has an
        // extension.
        if (*c.baseName == 0) {
            HostDoubleSetBaseFileName(L" ");
        }
        Result result = Build(ResourceLibrary);
        // A narrow stream has no text output for wide strings, so the message shows the pointer.
        EXPECT_EQ(Succeeded(result), c.accepted) << static_cast<const void*>(c.baseName);
        if (!c.accepted) {
            // Accepted cases come first and leave a full path behind, so an empty buffer here
            // means that the rejected name was cleared.
            EXPECT_STREQ(path, L"");
        }
    }
}

TEST_F(ComponentFilesTest, AHostAnswerThatDoesNotFitIsCutAndRejected)
{
    HostDoubleSetBaseFileName(L"C:\\drv\\model.ppd");
    // The path has 16 characters, so a buffer of 10 holds the first nine and the terminator at
    // index 9. The cut name must not pass as a shorter path.
    size_t size = 10;
    EXPECT_EQ(BuildComponentFileName(&host, 0, path, &size, ResourceLibrary), ResultFailure);
    EXPECT_EQ(path[9], 0);
    size = 260;
    EXPECT_EQ(BuildComponentFileName(&host, 0, path, &size, ResourceLibrary), ResultOk);
    EXPECT_EQ(size, wcslen(L"C:\\drv\\model.lan")) << "the size comes back as the path's length";
}

TEST_F(ComponentFilesTest, HostFailureIsPassedOn)
{
    // This code differs from ResultFailure, so the test can tell the host's own answer from a
    // general failure.
    HostDoubleSetAnswer("HostGetBaseFileName", ResultConflictRejected);
    EXPECT_EQ(Build(ResourceLibrary), ResultConflictRejected);
    EXPECT_STREQ(path, L"");
}

TEST_F(ComponentFilesTest, RelativeLibraryPathLoadsNothing)
{
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    // Both relative names would be found from this folder, so a null result comes from the form of
    // the path. The current directory belongs to the whole process and is put back before the
    // absolute path is tried.
    SetCurrentDirectoryW(HostDoubleDriverFolder().c_str());
    EXPECT_EQ(LoadDriverLibrary(L"sample.lan"), nullptr) << "even from the folder that holds it";
    EXPECT_EQ(LoadDriverLibrary(L".\\sample.lan"), nullptr);
    SetCurrentDirectoryW(previous);
    // The same file loads by its full path, which shows that the refusals above were not due to a
    // missing library.
    HMODULE module = LoadDriverLibrary(DriverFile(L"sample.lan").c_str());
    EXPECT_NE(module, nullptr);
    FreeLibrary(module);
}

} // namespace
