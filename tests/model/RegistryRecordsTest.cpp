/*
 * Checks the parts of RegistryStore that keep small data: numbered records, lettered texts, flags,
 * a ring of values, copied subkey trees and the exported host list. Stores come in two forms, one
 * made for a bare key path and one opened on the sample printer, and each has its own fixture.
 * Data is written through the store and then looked at through a second store or through plain
 * registry calls, so that a mistake shared by writing and reading cannot hide.
 */
#include "model/RegistryStore.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "model/RegistryNames.h"
#include "model/RegistryTestSupport.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

constexpr wchar_t MachineRecordsPath[] = L"Software\\PrinterUiTests\\Records";
// The parent of the records key: deleting it removes the records and the subkeys below them in one
// step. Writing under the machine root normally needs elevated rights.
constexpr wchar_t MachineRecordsRoot[] = L"Software\\PrinterUiTests";
constexpr wchar_t ColoursSubpath[] = L"\\Colours";

using StorePtr = std::unique_ptr<RegistryStore>;

class RegistryRecordsTest : public ::testing::Test {
protected:
    // Cleans both roots, because the tests choose between them by path. The stores are locals of
    // the test bodies and are gone by the time this runs.
    void TearDown() override
    {
        SHDeleteKeyW(HKEY_LOCAL_MACHINE, MachineRecordsRoot);
        SHDeleteKeyW(HKEY_CURRENT_USER, UserKeyPathText);
    }
};

// The printer form, for the ring and the session subkeys.
class RegistryPrinterRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SamplePrinterEnvironment::Install();
        RemoveUserKeys(SamplePrinterName);
        ASSERT_EQ(store.OpenRegistryStore(SamplePrinterName, nullptr), ResultOk);
        ASSERT_EQ(store.GetUserKey(&subkey, PrinterSubkeyKind), ResultOk);
    }
    void TearDown() override { RemoveUserKeys(SamplePrinterName); }

    DialogDriver driver;
    RegistryStore store;
    HKEY subkey = nullptr;
};

// Reads until the first failure, which is how the end of the records is told. The tests pass a
// newly made store, so that reading begins at the first record. A set is used because the registry
// promises no order of values.
std::set<std::pair<int, std::wstring>> ReadAllRecords(RegistryStore& store)
{
    std::set<std::pair<int, std::wstring>> records;
    int number = 0;
    wchar_t data[RegistryStore::NumberedRecordSize];
    while (store.ReadNextNumberedRecord(&number, data, RegistryStore::NumberedRecordSize) == ResultOk)
        records.insert({number, data});
    return records;
}

DWORD ReadDword(HKEY key, const wchar_t* name)
{
    // A start value that no test expects, so a read that leaves it alone shows up as a mismatch
    // instead of passing for 0 or 1.
    DWORD value = 0xDEAD;
    RegistryStore::QueryDwordValue(key, name, &value);
    return value;
}

} // namespace

TEST_F(RegistryRecordsTest, TheUserKeyPathLivesUnderTheCurrentUserAnyOtherUnderTheMachine)
{
    const struct {
        const wchar_t* path;
        HKEY root;
        HKEY other;
    } cases[] = {
        {UserKeyPathText, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE},
        {MachineRecordsPath, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER},
    };
    // The same path is looked for under both roots, so a store that wrote to the wrong one, or to
    // both, is caught.
    for (const auto& c : cases) {
        StorePtr store(RegistryStore::RegistryStoreForKey(c.path));
        EXPECT_EQ(store->WriteNumberedRecord(1, L"one"), ResultOk);
        EXPECT_TRUE(KeyExists(c.root, c.path)) << c.path;
        EXPECT_FALSE(KeyExists(c.other, c.path)) << c.path;
    }
}

TEST_F(RegistryRecordsTest, NumberedRecordsRoundTrip)
{
    StorePtr store(RegistryStore::RegistryStoreForKey(MachineRecordsPath));
    int number = 0;
    wchar_t data[RegistryStore::NumberedRecordSize];
    // An empty store fails at once.
    EXPECT_EQ(store->ReadNextNumberedRecord(&number, data, RegistryStore::NumberedRecordSize), ResultFailure);

    // With its final zero this text fills the record buffer exactly, which makes it the longest
    // that can be read back.
    const std::wstring longest(RegistryStore::NumberedRecordSize - 1, L'w');
    EXPECT_EQ(store->WriteNumberedRecord(3, L"three"), ResultOk);
    EXPECT_EQ(store->WriteNumberedRecord(12, longest.c_str()), ResultOk);
    // A null text gets the general failure; ResultRecordNotWritten is for a write that the
    // registry turned down.
    EXPECT_EQ(store->WriteNumberedRecord(7, nullptr), ResultFailure);
    {
        // A new store is used because the first one has already been asked for a record, when the
        // key was empty.
        StorePtr reader(RegistryStore::RegistryStoreForKey(MachineRecordsPath));
        EXPECT_EQ(ReadAllRecords(*reader), (std::set<std::pair<int, std::wstring>>{{3, L"three"}, {12, longest}}));
    }

    EXPECT_EQ(store->DeleteNumberedRecord(3), ResultOk);
    // Deleting a record that is not there is reported by its own code and is not taken for
    // success.
    EXPECT_EQ(store->DeleteNumberedRecord(3), ResultRecordNotDeleted);
    // A record longer than a record may be, and a value that is no text, are passed over.
    const std::wstring tooLong(RegistryStore::NumberedRecordSize + 1, L'x');
    // Writing sets no limit on the length; the limit is applied in reading.
    EXPECT_EQ(store->WriteNumberedRecord(20, tooLong.c_str()), ResultOk);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, MachineRecordsPath, &key), ERROR_SUCCESS);
    // The name looks like a record number, so only the type of the value can rule it out.
    RegistryStore::SetDwordValue(key, L"21", 5);
    RegCloseKey(key);
    StorePtr reader(RegistryStore::RegistryStoreForKey(MachineRecordsPath));
    // Record 3 was deleted and 20 and 21 are passed over, so 12 alone is left. Passing over a
    // value must not end the reading, or 12 could be lost behind it.
    EXPECT_EQ(ReadAllRecords(*reader), (std::set<std::pair<int, std::wstring>>{{12, longest}}));
}

TEST_F(RegistryRecordsTest, WritesToAKeyThatIsGoneReportTheirCodes)
{
    StorePtr records(RegistryStore::RegistryStoreForKey(MachineRecordsPath));
    StorePtr colours(RegistryStore::RegistryStoreForSubkey(MachineRecordsPath, ColoursSubpath));
    // Both stores were made first, so they now hold handles to keys that no longer exist. Made
    // after this line, they would not be in that state.
    SHDeleteKeyW(HKEY_LOCAL_MACHINE, MachineRecordsRoot);
    EXPECT_EQ(records->WriteNumberedRecord(1, L"one"), ResultRecordNotWritten);
    EXPECT_EQ(records->DeleteNumberedRecord(1), ResultRecordNotDeleted);
    EXPECT_EQ(colours->WriteLetteredText(0, L"255 0 0"), ResultLetteredNotWritten);

    // A store without a key (no path) answers the general failure and nothing else.
    StorePtr none(RegistryStore::RegistryStoreForKey(nullptr));
    int number = 0;
    wchar_t text[32];
    EXPECT_EQ(none->WriteNumberedRecord(1, L"one"), ResultFailure);
    EXPECT_EQ(none->ReadNextNumberedRecord(&number, text, 32), ResultFailure);
    EXPECT_EQ(none->WriteLetteredText(0, L"x"), ResultFailure);
    EXPECT_EQ(none->ReadLetteredText(0, text, 32), ResultFailure);
    // Without a key a flag reads as 0, whereas a flag missing from an existing key reads as 1.
    EXPECT_EQ(none->ReadKeyFlagA(), 0);
    EXPECT_EQ(none->ReadKeyFlagB(), 0);
    EXPECT_EQ(none->WriteKeyFlagA(1), ResultFailure);
}

TEST_F(RegistryRecordsTest, FlagsLiveInSubkeysOfTheirName)
{
    StorePtr store(RegistryStore::RegistryStoreForKey(MachineRecordsPath));
    // Neither flag has been written: both read as set.
    EXPECT_EQ(store->ReadKeyFlagA(), 1);
    EXPECT_EQ(store->ReadKeyFlagB(), 1);
    // The row with 5 comes last on purpose: the raw check after the loop looks at what it left
    // behind.
    const struct {
        int written;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {5, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(store->WriteKeyFlagA(c.written), ResultOk);
        EXPECT_EQ(store->WriteKeyFlagB(c.written), ResultOk);
        EXPECT_EQ(store->ReadKeyFlagA(), c.read) << c.written;
        EXPECT_EQ(store->ReadKeyFlagB(), c.read) << c.written;
    }
    HKEY flagKey = nullptr;
    // The flag's name is used twice, for the subkey and for the value inside it.
    std::wstring flagPath = std::wstring(MachineRecordsPath) + L"\\" + KeyFlagAValueName;
    ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, flagPath.c_str(), &flagKey), ERROR_SUCCESS);
    // The last number written was 5 and the registry holds 1, so a nonzero flag is reduced to 1
    // when it is written, not when it is read.
    EXPECT_EQ(ReadDword(flagKey, KeyFlagAValueName), 1u);
    RegCloseKey(flagKey);
}

TEST_F(RegistryRecordsTest, LetteredTextsRoundTripInTheSubkey)
{
    StorePtr store(RegistryStore::RegistryStoreForSubkey(UserKeyPathText, ColoursSubpath));
    // The numbers 0 to 15 stand for the letters A to P. Each text starts with its own number, so a
    // text stored under the wrong letter would be noticed.
    for (int n = 0; n < 16; ++n) {
        std::wstring text = std::to_wstring(n) + L" 128 255";
        EXPECT_EQ(store->WriteLetteredText(n, text.c_str()), ResultOk);
    }
    wchar_t text[RegistryStore::LetteredTextSize];
    EXPECT_EQ(store->ReadLetteredText(15, text, RegistryStore::LetteredTextSize), ResultOk);
    EXPECT_STREQ(text, L"15 128 255");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::wstring(UserKeyPathText) + ColoursSubpath));

    // The value's name is the format applied to the letter.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_CURRENT_USER, (std::wstring(UserKeyPathText) + ColoursSubpath).c_str(), &key),
              ERROR_SUCCESS);
    wchar_t name[32];
    // C is the third letter, so this value must hold the text written for number 2.
    swprintf(name, 32, LetteredValueFormat, L'C');
    wchar_t stored[32];
    EXPECT_EQ(RegistryStore::QueryStringValue(key, name, stored, 32), ResultOk);
    EXPECT_STREQ(stored, L"2 128 255");
    RegCloseKey(key);

    // Missing, and longer than 31 characters: not read.
    EXPECT_EQ(store->ReadLetteredText(20, text, RegistryStore::LetteredTextSize), ResultLetteredNotRead);
    // The write takes 32 characters, but with the final zero they need 33, so the reading fails.
    EXPECT_EQ(store->WriteLetteredText(1, std::wstring(32, L'9').c_str()), ResultOk);
    EXPECT_EQ(store->ReadLetteredText(1, text, RegistryStore::LetteredTextSize), ResultLetteredNotRead);
    EXPECT_EQ(store->WriteLetteredText(2, nullptr), ResultFailure);
    EXPECT_EQ(store->ReadLetteredText(2, nullptr, 0), ResultFailure);
}

TEST_F(RegistryPrinterRecordsTest, TheRingHasTwentyOneSlots)
{
    // A counter from 0 to 20 names the slot to fill, and the next counter is one more, with 20
    // going back to 0. Anything larger is treated like a missing counter: 500 fills slot 0 and
    // leaves 1.
    const struct {
        bool counterStored;
        DWORD counter;
        int slot;
        DWORD next;
    } cases[] = {
        {false, 0, 0, 1},
        {true, 5, 5, 6},
        {true, 20, 20, 0},
        // A counter outside the ring, as a user may leave it, starts it again.
        {true, 500, 0, 1},
        {true, 0xFFFFFFFFu, 0, 1},
    };
    for (const auto& c : cases) {
        // Each row sets its own counter, so no row depends on the one before. The slots are left
        // in place for the count below.
        RegDeleteValueW(subkey, RingCounterValueName);
        if (c.counterStored)
            RegistryStore::SetDwordValue(subkey, RingCounterValueName, c.counter);
        int slot = -1;
        ASSERT_EQ(store.StoreValueInRing(4242, &slot), ResultOk) << c.counter;
        EXPECT_EQ(slot, c.slot) << c.counter;
        EXPECT_EQ(ReadDword(subkey, RingCounterValueName), c.next) << c.counter;
        // A slot is a value whose name is its decimal number.
        EXPECT_EQ(ReadDword(subkey, std::to_wstring(c.slot).c_str()), 4242u) << c.counter;
    }
    // Nothing went to a slot outside the ring.
    DWORD count = 0;
    // Only the number of values is asked for. A value named 500, for instance, would raise it to
    // five.
    RegQueryInfoKeyW(subkey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr);
    EXPECT_EQ(count, 4u); // slots 0, 5, 20 and the counter

    // Without a counter the ring starts at slot 0 again.
    RegDeleteValueW(subkey, RingCounterValueName);
    std::vector<int> slots;
    // 23 stores go two past the end: numbers 0 to 20 fill the slots in turn, 21 goes back to slot
    // 0 and 22 to slot 1.
    for (int i = 0; i < RegistryStore::RingSlotCount + 2; ++i) {
        int slot = -1;
        ASSERT_EQ(store.StoreValueInRing(static_cast<DWORD>(i), &slot), ResultOk);
        slots.push_back(slot);
    }
    EXPECT_EQ(slots.front(), 0);
    EXPECT_EQ(slots[20], 20);
    EXPECT_EQ(slots[21], 0);
    EXPECT_EQ(slots[22], 1);
}

TEST_F(RegistryPrinterRecordsTest, ASessionSubkeyIsCopiedWithItsTree)
{
    HKEY source = nullptr;
    HKEY child = nullptr;
    ASSERT_EQ(RegCreateKeyW(subkey, L"4", &source), ERROR_SUCCESS);
    // One call makes both levels, Page and Deep, so the copy has to go down more than one step.
    ASSERT_EQ(RegCreateKeyW(source, L"Page\\Deep", &child), ERROR_SUCCESS);
    // The zero in the middle shows that data is copied by its length and not as a text that ends
    // there.
    const BYTE bytes[] = {1, 2, 3, 0, 5};
    RegistryStore::SetStringValue(source, L"Text", L"kept");
    RegistryStore::SetDwordValue(source, L"Number", 77);
    RegSetValueExW(source, L"Bytes", 0, REG_BINARY, bytes, sizeof(bytes));
    // A value without data is still a value and has to exist in the copy, with size 0.
    RegSetValueExW(source, L"Empty", 0, REG_BINARY, nullptr, 0);
    RegistryStore::SetStringValue(child, L"Inner", L"deep");
    RegCloseKey(child);
    RegCloseKey(source);

    // The destination comes first and the source second: 4 is copied to 5.
    EXPECT_EQ(store.CopyNumberedSubkey(5, 4), ResultOk);
    HKEY copy = nullptr;
    ASSERT_EQ(RegOpenKeyW(subkey, L"5", &copy), ERROR_SUCCESS);
    wchar_t text[16];
    EXPECT_EQ(RegistryStore::QueryStringValue(copy, L"Text", text, 16), ResultOk);
    EXPECT_STREQ(text, L"kept");
    EXPECT_EQ(ReadDword(copy, L"Number"), 77u);
    BYTE readBytes[8] = {};
    DWORD size = sizeof(readBytes);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(copy, L"Bytes", nullptr, &type, readBytes, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(std::basic_string<BYTE>(readBytes, size), std::basic_string<BYTE>(bytes, sizeof(bytes)));
    // The query before set this to 5, the size it found, so the full buffer size is given again.
    size = sizeof(readBytes);
    EXPECT_EQ(RegQueryValueExW(copy, L"Empty", nullptr, &type, readBytes, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    HKEY deep = nullptr;
    ASSERT_EQ(RegOpenKeyW(copy, L"Page\\Deep", &deep), ERROR_SUCCESS);
    EXPECT_EQ(RegistryStore::QueryStringValue(deep, L"Inner", text, 16), ResultOk);
    EXPECT_STREQ(text, L"deep");
    RegCloseKey(deep);

    // A missing source fails; a destination that is gone reports the failure of its copy.
    EXPECT_EQ(store.CopyNumberedSubkey(9, 8), ResultFailure);
    // No empty 9 may be left behind, so the source has to be found before the destination is made.
    EXPECT_FALSE(KeyExists(subkey, L"9"));
    // The handle in copy stays open while its key is deleted, which gives the copy below a
    // destination that refuses every write.
    SHDeleteKeyW(subkey, L"5");
    ASSERT_EQ(RegOpenKeyW(subkey, L"4", &source), ERROR_SUCCESS);
    EXPECT_EQ(RegistryStore::CopyRegistryTree(copy, source), ResultFailure);
    RegCloseKey(source);
    RegCloseKey(copy);
}

TEST_F(RegistryPrinterRecordsTest, TheHostNameExportGoesIntoAnExistingListFileOnly)
{
    TempDir dir;
    const std::wstring listPath = dir.File(L"hosts.txt");
    HKEY listKey = nullptr;
    HKEY printerKey = nullptr;
    ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, PrinterListKeyPath, &listKey), ERROR_SUCCESS);
    ASSERT_EQ(RegistryStore::SetStringValue(listKey, PrinterListFileValueName, listPath.c_str()), ResultOk);
    // The host name for the export is read from the printer's key under the machine root, so it is
    // put there by hand.
    ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, store.GetKeyPath(PrinterKeyPath), &printerKey), ERROR_SUCCESS);
    ASSERT_EQ(RegistryStore::SetStringValue(printerKey, HostNameValueName, L"127.0.0.1"), ResultOk);

    // No file yet: none is made.
    EXPECT_EQ(store.WriteHostNameValue(L"127.0.0.2"), ResultOk);
    EXPECT_EQ(GetFileAttributesW(listPath.c_str()), INVALID_FILE_ATTRIBUTES);

    // The old text is longer than the new one, so a file that was overwritten without being cut
    // would keep its tail and fail the comparison.
    ASSERT_TRUE(dir.WriteFile(L"hosts.txt", "old contents that are longer\r\n"));
    EXPECT_EQ(store.WriteHostNameValue(L"127.0.0.2"), ResultOk);
    // The line holds the name stored under the printer's machine key, not the one passed to
    // WriteHostNameValue.
    EXPECT_EQ(dir.ReadFile(L"hosts.txt"), "127.0.0.1\r\n");

    // With no host name left the file is re-created empty: no stale host stays in it.
    RegDeleteValueW(printerKey, HostNameValueName);
    store.ExportPrinterList();
    EXPECT_EQ(dir.ReadFile(L"hosts.txt"), "");

    // This value lies outside the user keys that TearDown removes. Left behind, it would name a
    // file in a temporary directory that is gone.
    RegDeleteValueW(listKey, PrinterListFileValueName);
    RegCloseKey(printerKey);
    RegCloseKey(listKey);
}
