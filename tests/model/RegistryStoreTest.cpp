/*
 * Checks how RegistryStore opens a printer, builds the paths of its five keys and moves numbers,
 * flags, texts and lists in and out of them. Most tests use the fixture, which opens the store on
 * the sample printer with a fake host; the tests of path building, of a printer that is missing
 * and of a long name make their own set-up. The later tests write raw registry data past the
 * store, to pin down the stored form and to see how damaged values are read.
 */
#include "model/RegistryStore.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/PtrList.h"
#include "model/NameValueItem.h"
#include "model/RegistryNames.h"
#include "model/RegistryTestSupport.h"
#include "support/DialogDriver.h"

namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SamplePrinterEnvironment::Install();
        RemoveUserKeys(SamplePrinterName);
        // The store keeps to this host for the texts and the keys exist only after this call, so
        // it comes before anything else a test does.
        ASSERT_EQ(store.OpenRegistryStore(SamplePrinterName, &host), ResultOk);
        // OpenRegistryStore answers ResultOk even for a printer it cannot open, so the absence of
        // a box is what shows that the opening worked.
        ASSERT_TRUE(driver.Boxes().empty());
    }
    void TearDown() override { RemoveUserKeys(SamplePrinterName); }

    // EXPECT is used because ASSERT cannot be used in a function that returns a value. On failure
    // the result may be null, so callers check it before use.
    HKEY UserPrinterKey()
    {
        HKEY key = nullptr;
        EXPECT_EQ(store.GetUserKey(&key, UserPrinterKeyKind), ResultOk);
        return key;
    }

    // Declared first, so it is built before the store and outlives it, and can catch a box at any
    // time in between.
    DialogDriver driver;
    FakeHost host;
    RegistryStore store;
};

} // namespace

TEST_F(RegistryStoreTest, OpensThePrinterAndItsFiveKeys)
{
    const PRINTER_INFO_2W* printer = store.GetPrinterInfo();
    ASSERT_NE(printer, nullptr);
    EXPECT_STREQ(printer->pPrinterName, SamplePrinterName);
    EXPECT_STREQ(printer->pPortName, SamplePortName);
    EXPECT_STREQ(printer->pDriverName, SampleDriverName);
    const DRIVER_INFO_3W* driverInfo = store.GetDriverInfo();
    ASSERT_NE(driverInfo, nullptr);
    EXPECT_STREQ(driverInfo->pName, SampleDriverName);

    wchar_t text[MAX_PATH];
    ASSERT_EQ(store.GetDataFileName(text, MAX_PATH), ResultOk);
    // The name comes back without a directory.
    EXPECT_STREQ(text, L"sample.ppd");
    ASSERT_EQ(store.GetConfigFileName(text, MAX_PATH), ResultOk);
    EXPECT_STREQ(text, SampleConfigFileName);
    ASSERT_EQ(store.GetDriverNamePart(text, MAX_PATH), ResultOk);
    EXPECT_STREQ(text, SampleDriverName);
    // Cut to the buffer, terminated.
    ASSERT_EQ(store.GetDataFileName(text, 4), ResultOk);
    EXPECT_STREQ(text, L"sam");

    const std::wstring userPrinter = UserPrinterPath(SamplePrinterName);
    // The names of the machine keys are joined on directly, while the user keys need a backslash
    // put in between. The last path is a subkey of the user printer's key.
    const struct {
        RegistryKeyPathKind kind;
        HKEY root;
        std::wstring path;
    } keys[] = {
        {PrinterKeyPath, HKEY_LOCAL_MACHINE, std::wstring(LocalPrintersKeyPath) + SamplePrinterName},
        {DriverKeyPath, HKEY_LOCAL_MACHINE, std::wstring(DriversKeyPath) + SampleDriverName},
        {UserDriverKeyPath, HKEY_CURRENT_USER, std::wstring(UserDriversKeyPath) + L"\\" + SampleDriverName},
        {UserPrinterKeyPath, HKEY_CURRENT_USER, userPrinter},
        {PrinterSubkeyPath, HKEY_CURRENT_USER, userPrinter + L"\\" + PrinterSubkeyName},
    };
    for (const auto& key : keys) {
        EXPECT_EQ(store.GetKeyPath(key.kind), key.path) << key.kind;
        EXPECT_TRUE(KeyExists(key.root, key.path)) << key.kind;
    }

    HKEY key = nullptr;
    for (int kind : {UserDriverKeyKind, UserPrinterKeyKind, PrinterSubkeyKind})
        EXPECT_EQ(store.GetUserKey(&key, kind), ResultOk) << kind;
    // 3 is no kind of user key. The loop above left a valid handle in key, so the null shows that
    // a failed call clears it.
    EXPECT_EQ(store.GetUserKey(&key, 3), ResultFailure);
    EXPECT_EQ(key, nullptr);
}

// The path building is static and takes the printer information as a plain structure, so it can be
// tested with made-up names and no installed printer.
TEST(RegistryStorePaths, AreBuiltFromThePrinterInformation)
{
    // As long as a whole path buffer even before any prefix, so it cannot fit.
    const std::wstring longName(RegistryStore::KeyPathSize, L'x');
    // In the rows with a server, the machine key is made of the server name without leading
    // backslashes, the join text and the printer's short name. The user key does not depend on the
    // server: it takes the full printer name, with commas in place of backslashes.
    const struct {
        const wchar_t* server;
        const wchar_t* printer;
        Result result;
        std::wstring printerKey;
        std::wstring userPrinterKey;
    } cases[] = {
        {nullptr, L"Office", ResultOk, std::wstring(LocalPrintersKeyPath) + L"Office",
         std::wstring(UserPrintersKeyPath) + L"\\Office"},
        // A connection: every backslash of the name becomes a comma, in both key names.
        {nullptr, L"\\\\srv\\Office", ResultOk, std::wstring(LocalPrintersKeyPath) + L",,srv,Office",
         std::wstring(UserPrintersKeyPath) + L"\\,,srv,Office"},
        {L"\\\\srv", L"\\\\srv\\Office", ResultOk,
         std::wstring(RemotePrintersKeyPath) + L"srv" + RemotePrinterJoinText + L"Office",
         std::wstring(UserPrintersKeyPath) + L"\\,,srv,Office"},
        // A server name without its backslashes loses none of its characters.
        {L"srv", L"Office", ResultOk, std::wstring(RemotePrintersKeyPath) + L"srv" + RemotePrinterJoinText + L"Office",
         std::wstring(UserPrintersKeyPath) + L"\\Office"},
        // A name too long for a key path is refused, never cut.
        {nullptr, longName.c_str(), ResultFailure, L"", L""},
    };
    for (const auto& c : cases) {
        PRINTER_INFO_2W info = {};
        // The structure has non-const members, hence the casts; the texts themselves belong to the
        // table.
        info.pServerName = const_cast<wchar_t*>(c.server);
        info.pPrinterName = const_cast<wchar_t*>(c.printer);
        info.pDriverName = const_cast<wchar_t*>(L"Drv");
        // Left without values on purpose: the row that fails expects empty paths, so the builder
        // has to clear them even when it refuses a name.
        wchar_t paths[KeyPathCount][RegistryStore::KeyPathSize];
        EXPECT_EQ(RegistryStore::BuildKeyPathsFrom(info, paths), c.result) << c.printer;
        EXPECT_EQ(paths[PrinterKeyPath], c.printerKey) << c.printer;
        EXPECT_EQ(paths[UserPrinterKeyPath], c.userPrinterKey) << c.printer;
        if (c.result == ResultOk) {
            EXPECT_EQ(paths[DriverKeyPath], std::wstring(DriversKeyPath) + L"Drv");
            EXPECT_EQ(paths[UserDriverKeyPath], std::wstring(UserDriversKeyPath) + L"\\Drv");
            EXPECT_EQ(paths[PrinterSubkeyPath], c.userPrinterKey + L"\\" + PrinterSubkeyName);
        }
    }
}

TEST(RegistryStoreFailure, APrinterThatCannotBeOpenedShowsOneBoxAndLeavesAUsableStore)
{
    DialogDriver driver;
    FakeHost host;
    RegistryStore store;
    // The failure is told to the user by a box and not by the result, so that the caller can go on
    // with a store that has no printer.
    EXPECT_EQ(store.OpenRegistryStore(L"No Such Printer", &host), ResultOk);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].caption, PrinterOpenFailedCaption);
    EXPECT_EQ(driver.Boxes()[0].text, PrinterOpenFailedText);

    EXPECT_EQ(store.GetPrinterInfo(), nullptr);
    EXPECT_EQ(store.GetDriverInfo(), nullptr);
    // Each path is an empty text and not null, so callers can use it without a check.
    for (int kind = 0; kind < KeyPathCount; ++kind)
        EXPECT_STREQ(store.GetKeyPath(static_cast<RegistryKeyPathKind>(kind)), L"");
    wchar_t text[64] = L"kept";
    DWORD flag = 0;
    int number = 5;
    int slot = -1;
    PtrList list;
    EXPECT_EQ(store.GetDataFileName(text, 64), ResultFailure);
    EXPECT_EQ(store.GetDriverNamePart(text, 64), ResultFailure);
    EXPECT_EQ(store.ReadNumberText(L"Any", &number), ResultFailure);
    // The number was 5 before: a failed read sets it to 0 and does not leave the old value.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(store.WriteNumberText(L"Any", 1), ResultFailure);
    // This read returns the number itself, so a failure cannot be told from a stored 0.
    EXPECT_EQ(store.ReadSavedNumber(), 0);
    EXPECT_EQ(store.WriteHostFlagA(1), ResultFailure);
    EXPECT_EQ(store.ReadHostFlagB(&flag), ResultFailure);
    EXPECT_EQ(store.ReadHostNameValue(text, 64), ResultFailure);
    EXPECT_EQ(store.ReadRowFeatureList(&list), ResultFailure);
    EXPECT_EQ(store.StoreValueInRing(1, &slot), ResultFailure);
    EXPECT_EQ(store.CopyNumberedSubkey(2, 1), ResultFailure);
    EXPECT_TRUE(list.ListIsEmpty());
    // Still the one box from the opening: the calls that failed since then add none.
    EXPECT_EQ(driver.Boxes().size(), 1u);
}

TEST(RegistryStoreNames, APrinterNameKeepsItsFullLength)
{
    SamplePrinterEnvironment::Install();
    // 157 characters in all, far longer than an everyday name, to show that no step on the way
    // cuts it.
    const std::wstring name = L"Sample " + std::wstring(150, L'n');
    ASSERT_TRUE(InstallPrinter(name.c_str(), L"C:\\sample.ppd"));
    {
        // The inner block ends the store before its keys and the printer are removed.
        DialogDriver driver;
        RegistryStore store;
        EXPECT_EQ(store.OpenRegistryStore(name.c_str(), nullptr), ResultOk);
        EXPECT_TRUE(driver.Boxes().empty());
        EXPECT_EQ(store.GetPrinterName(), name);
        EXPECT_EQ(store.GetKeyPath(UserPrinterKeyPath), UserPrinterPath(name));
        EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, UserPrinterPath(name)));
    }
    // This printer is not the fixture's, so the test removes both its keys and the printer itself.
    RemoveUserKeys(name);
    EXPECT_TRUE(RemovePrinter(name.c_str()));
}

TEST_F(RegistryStoreTest, NumbersAndFlagsRoundTrip)
{
    // Nine characters are the most a number's text can have when it is read, so 999999999 is the
    // largest that fits.
    for (int number : {0, 7, -12, 999999999}) {
        int read = -1;
        ASSERT_EQ(store.WriteNumberText(L"Units", number), ResultOk);
        EXPECT_EQ(store.ReadNumberText(L"Units", &read), ResultOk);
        EXPECT_EQ(read, number);
    }
    int missing = 5;
    EXPECT_EQ(store.ReadNumberText(L"Missing", &missing), ResultFailure);
    EXPECT_EQ(missing, 0);
    // Ten characters do not fit the number's text.
    int tooLong = 5;
    // The minus sign makes it ten characters. The write accepts that, and only the read refuses
    // it.
    ASSERT_EQ(store.WriteNumberText(L"Units", -999999999), ResultOk);
    EXPECT_EQ(store.ReadNumberText(L"Units", &tooLong), ResultFailure);
    EXPECT_EQ(tooLong, 0);

    // Nothing has been stored yet, and 0 is the answer for a missing number.
    EXPECT_EQ(store.ReadSavedNumber(), 0);
    ASSERT_EQ(store.WriteSavedNumber(1), ResultOk);
    EXPECT_EQ(store.ReadSavedNumber(), 1);

    DWORD flag = 9;
    // An unwritten host flag is a failure with no default, unlike the saved number just above.
    EXPECT_EQ(store.ReadHostFlagA(&flag), ResultFailure);
    ASSERT_EQ(store.WriteHostFlagA(1), ResultOk);
    ASSERT_EQ(store.WriteHostFlagB(0), ResultOk);
    EXPECT_EQ(store.ReadHostFlagA(&flag), ResultOk);
    EXPECT_EQ(flag, 1u);
    // The variable still holds the 1 of flag A, so the 0 must come from reading flag B.
    EXPECT_EQ(store.ReadHostFlagB(&flag), ResultOk);
    EXPECT_EQ(flag, 0u);
}

TEST_F(RegistryStoreTest, HostTextsGoToTheHostAndTheRegistry)
{
    wchar_t text[256];
    // One call fills both places, and the two checks below look at each of them.
    EXPECT_EQ(store.StoreHostName(L"127.0.0.1"), ResultOk);
    EXPECT_EQ(host.texts[HostNameTextName], L"127.0.0.1");
    ASSERT_EQ(store.ReadHostNameValue(text, 256), ResultOk);
    EXPECT_STREQ(text, L"127.0.0.1");
    // The registry's copy wins over the host's text.
    host.texts[HostNameTextName] = L"10.0.0.1";
    EXPECT_EQ(store.LoadHostName(text, 256), ResultOk);
    EXPECT_STREQ(text, L"127.0.0.1");

    // The second text: the host's, unless it is empty.
    EXPECT_EQ(store.StoreHostSecondText(L"public"), ResultOk);
    // The host's text is changed after the store, so host and registry differ and the result tells
    // which was used.
    host.texts[HostSecondTextName] = L"private";
    EXPECT_EQ(store.LoadHostSecondText(text, 32), ResultOk);
    EXPECT_STREQ(text, L"private");
    host.texts[HostSecondTextName] = L"";
    // The registry still has the text from StoreHostSecondText, and that is used when the host has
    // nothing to give.
    EXPECT_EQ(store.LoadHostSecondText(text, 32), ResultOk);
    EXPECT_STREQ(text, L"public");
}

TEST_F(RegistryStoreTest, ListsRoundTrip)
{
    using ReadList = Result (RegistryStore::*)(PtrList*);
    using WriteList = Result (RegistryStore::*)(const PtrList*);
    // Both lists go through the same steps and differ in the value they use and in the name given
    // to the items that are read. Member function pointers let one loop test both.
    const struct {
        ReadList read;
        WriteList write;
        const wchar_t* itemName;
    } forms[] = {
        {&RegistryStore::ReadRowFeatureList, &RegistryStore::WriteRowFeatureList, SummaryRowItemName},
        {&RegistryStore::ReadItemOrderList, &RegistryStore::WriteItemOrderList, ValueItemName},
    };
    // With three empty items the data is nothing but zeros, so the end cannot be found by looking
    // for two zeros in a row; the stored length has to tell it. The one-item list stays last
    // because the check after the loop counts it.
    const std::vector<std::vector<std::wstring>> lists = {
        {L"*PageSize", L"*Orientation", L"*Copies"},
        {L"", L"", L""}, // empty items are still items
        {L"*Only"},
    };
    for (const auto& form : forms) {
        for (const auto& values : lists) {
            PtrList written;
            for (const auto& value : values)
                written.ListAddTail(new NameValueItem(L"any", value.c_str()));
            ASSERT_EQ((store.*form.write)(&written), ResultOk);
            // The list holds plain pointers, so the items are freed by hand once they are written.
            written.ListDeleteAll();

            PtrList read;
            ASSERT_EQ((store.*form.read)(&read), ResultOk);
            std::vector<std::wstring> texts;
            for (ListPosition pos = read.ListGetHeadPosition(); pos != nullptr;) {
                NameValueItem* item = read.ListGetNextAs<NameValueItem>(pos);
                // The items were written with the name any and come back under the list's own
                // name: only the values are stored.
                EXPECT_STREQ(item->Name(), form.itemName);
                texts.push_back(item->Value());
            }
            read.ListDeleteAll();
            EXPECT_EQ(texts, values);
        }
        // An empty list writes nothing: the last list stays.
        PtrList empty;
        EXPECT_EQ((store.*form.write)(&empty), ResultFailure);
        PtrList read;
        EXPECT_EQ((store.*form.read)(&read), ResultOk);
        // One item is what the last row of lists left in the registry, so the refused write did
        // not clear it.
        EXPECT_EQ(read.ListGetCount(), 1);
        read.ListDeleteAll();
    }
}

// The stored form itself, as another reader of the registry sees it: each item and its zero,
// one more zero at the end, and the length in characters including that final zero.
TEST_F(RegistryStoreTest, AStoredListHasItsItemsTheirZerosAndItsLength)
{
    PtrList written;
    written.ListAddTail(new NameValueItem(L"any", L"ab"));
    written.ListAddTail(new NameValueItem(L"any", L"cd"));
    ASSERT_EQ(store.WriteRowFeatureList(&written), ResultOk);
    written.ListDeleteAll();

    HKEY key = UserPrinterKey();
    ASSERT_NE(key, nullptr);
    // Larger than the data and filled with zeros, so that extra data would show in the size
    // instead of failing the query.
    wchar_t raw[16] = {};
    DWORD type = 0;
    DWORD bytes = sizeof(raw);
    ASSERT_EQ(RegQueryValueExW(key, RowFeatureListValueName, nullptr, &type, reinterpret_cast<BYTE*>(raw), &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
    // Two characters and a zero for each item make 6, and the closing zero makes 7, which is the
    // length stored beside the list.
    const wchar_t expected[] = {L'a', L'b', 0, L'c', L'd', 0, 0};
    ASSERT_EQ(bytes, sizeof(expected));
    // Compared with a given length, because a plain text comparison would stop at the first zero.
    EXPECT_EQ(std::wstring(raw, 7), std::wstring(expected, 7));
    DWORD length = 0;
    DWORD lengthBytes = sizeof(length);
    ASSERT_EQ(RegQueryValueExW(key, RowFeatureListLengthName, nullptr, &type, reinterpret_cast<BYTE*>(&length),
                               &lengthBytes),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(length, 7u);
}

TEST_F(RegistryStoreTest, HostileStoredDataIsReadSafely)
{
    HKEY key = UserPrinterKey();
    ASSERT_NE(key, nullptr);
    // Writes a value of any type and size past the store. A failed ASSERT leaves only this lambda,
    // so the test goes on and reports the check that follows as well.
    auto setRaw = [key](const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
        ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
    };
    auto setLength = [&](DWORD length) { setRaw(RowFeatureListLengthName, REG_DWORD, &length, sizeof(length)); };
    // Copies the values before the items are deleted, and returns them with the result so that one
    // row can check both.
    auto readRows = [this]() {
        PtrList list;
        std::vector<std::wstring> texts;
        Result result = store.ReadRowFeatureList(&list);
        for (ListPosition pos = list.ListGetHeadPosition(); pos != nullptr;)
            texts.push_back(list.ListGetNextAs<NameValueItem>(pos)->Value());
        list.ListDeleteAll();
        return std::make_pair(result, texts);
    };
    using Texts = std::vector<std::wstring>;

    const wchar_t twoItems[] = L"ab\0cd\0";           // with the final zero: 7 characters, the stored length
    const wchar_t unterminated[] = {L'a', L'b', L'\0', L'c', L'd'};
    // The stored length is only an upper limit and never reaches past the data: 100000 still gives
    // the two items in the 7 characters. A length of 3 covers a, b and the zero, so only the first
    // item is left. Twice 0x80000001 is 2 in 32 bits, so a size in bytes worked out that way would
    // wrongly lose both items.
    const struct {
        const wchar_t* what;
        DWORD type;
        const void* data;
        DWORD bytes;
        DWORD length;
        Result result;
        Texts texts;
    } cases[] = {
        {L"exact length", REG_MULTI_SZ, twoItems, sizeof(twoItems), 7, ResultOk, {L"ab", L"cd"}},
        {L"length without the final zero", REG_MULTI_SZ, twoItems, sizeof(twoItems), 6, ResultOk, {L"ab", L"cd"}},
        {L"length far beyond the data", REG_MULTI_SZ, twoItems, sizeof(twoItems), 100000, ResultOk, {L"ab", L"cd"}},
        {L"length short of the data", REG_MULTI_SZ, twoItems, sizeof(twoItems), 3, ResultOk, {L"ab"}},
        {L"huge length", REG_MULTI_SZ, twoItems, sizeof(twoItems), 0x80000001u, ResultOk, {L"ab", L"cd"}},
        {L"no terminators", REG_MULTI_SZ, unterminated, sizeof(unterminated), 6, ResultOk, {L"ab", L"cd"}},
        {L"zero length", REG_MULTI_SZ, twoItems, sizeof(twoItems), 0, ResultFailure, {}},
        {L"not a list", REG_SZ, L"ab", 6, 6, ResultFailure, {}},
    };
    for (const auto& c : cases) {
        // Both the data and the length are written again for each row, so nothing carries over
        // from the row before.
        setRaw(RowFeatureListValueName, c.type, c.data, c.bytes);
        setLength(c.length);
        auto [result, texts] = readRows();
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(texts, c.texts) << c.what;
    }

    // Texts: unterminated data is terminated; data longer than the buffer fails and leaves the
    // buffer as it was; a value of the wrong type is no text.
    const wchar_t nine[] = {L'1', L'2', L'3', L'4', L'5', L'6', L'7', L'8', L'9'};
    // 18 bytes without a final zero. The read adds one, which the number's text has just enough
    // room for.
    setRaw(L"Nine", REG_SZ, nine, sizeof(nine));
    int number = 0;
    EXPECT_EQ(store.ReadNumberText(L"Nine", &number), ResultOk);
    EXPECT_EQ(number, 123456789);
    const wchar_t ten[] = {L'1', L'2', L'3', L'4', L'5', L'6', L'7', L'8', L'9', L'0'};
    // The ten characters would fill the buffer of 10 exactly and leave no place for the zero, so
    // the read fails and does not cut the text.
    setRaw(HostNameValueName, REG_SZ, ten, sizeof(ten));
    wchar_t text[10] = L"kept";
    EXPECT_EQ(store.ReadHostNameValue(text, 10), ResultFailure);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(store.ReadHostNameValue(text, 11), ResultOk);
    EXPECT_STREQ(text, L"1234567890");
    DWORD flag = 1;
    setRaw(L"Wrong", REG_BINARY, "\x01\x02", 2);
    EXPECT_EQ(store.ReadNumberText(L"Wrong", &number), ResultFailure);
    // The type has to be right for a flag too: two binary bytes are not taken for a DWORD.
    setRaw(HostFlagAValueName, REG_BINARY, "\x01\x02", 2);
    EXPECT_EQ(store.ReadHostFlagA(&flag), ResultFailure);
}
