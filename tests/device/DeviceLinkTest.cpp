/*
 * Drives DeviceLink against a double of the communication library. A test scripts the records the
 * library hands out, runs a query, and then checks the mask of kinds answered, the copies the link
 * holds and the calls the double recorded. The messages the link would show are collected by a
 * RecordingDeviceContext. The tests in DeviceLinkBinding build their own links from other
 * description files, for which the library lacks entries or cannot be found.
 */
#include "device/DeviceLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "DeviceFixture.h"
#include "comm/ScriptedDeviceRecords.h"
#include "base/EntryPointNames.h"
#include "device/DeviceTexts.h"
#include "device/HostSettings.h"

namespace {

// valueCount is what the library claims and need not match the values given to the script; the
// value pointers stay null here and are supplied through CommScript::OptionList.
DeviceOptionList MakeList(const wchar_t* name, const wchar_t* second, int16_t valueCount)
{
    DeviceOptionList list = {};
    list.valueCount = valueCount;
    PutRecordText(list.name, name);
    PutRecordText(list.secondText, second);
    return list;
}

DeviceOptionValue MakeValue(const wchar_t* key, const wchar_t* display)
{
    DeviceOptionValue value = {};
    PutRecordText(value.keyText, key);
    PutRecordText(value.displayText, display);
    return value;
}

DeviceStatusRecord MakeStatus(const wchar_t* name, int32_t value, int32_t maximum)
{
    return StatusRecord(name, value, maximum, L"first", L"second", L"third");
}

// done starts at 0xBEEF, so a zero afterwards shows that the inner query wrote the mask and did
// not just leave it.
struct NestedQuery {
    DeviceLink* link;
    Result result = 1;
    uint16_t done = 0xBEEF;
};

// Runs as the connect hook, while the outer RunDeviceQuery is still on the stack, so it starts a
// second query on the same link in the middle of the first.
void WINAPI RunNestedQuery(void* data)
{
    auto* nested = static_cast<NestedQuery*>(data);
    nested->result = nested->link->RunDeviceQuery(QueryEverything, &nested->done);
}

class DeviceLinkTest : public testing::Test {
protected:
    DeviceLinkTest() : comm_(DriverFile(L"sample.cmm")), script_(comm_.Module()), link_(&context_) {}

    void SetUp() override
    {
        ASSERT_NE(comm_.Module(), nullptr);
        ASSERT_EQ(link_.InitDeviceLink(DriverFile(L"sample.ppd").c_str(), 0, L"FILE:", L"Letter", L"word"), ResultOk);
        ASSERT_EQ(link_.SetLinkHost(L"127.0.0.1"), ResultOk);
        // Reset drops recorded calls and set answers, so the calls a test compares begin with its
        // own query and not with the binding done above.
        comm_.Reset();
    }

    // 0xBEEF is no mask a test expects, so a query that left the mask unwritten would show. This
    // covers the failure paths too, where the mask has to come back as 0.
    uint16_t Run(uint16_t flags, Result expected = ResultOk)
    {
        uint16_t done = 0xBEEF;
        EXPECT_EQ(link_.RunDeviceQuery(flags, &done), expected);
        return done;
    }

    // Declaration order is construction order: script_ takes its module from comm_, and link_
    // takes the address of context_. Destruction runs backwards, so the link goes first, while the
    // objects it uses still exist.
    RecordingDeviceContext context_;
    DoubleClient comm_;
    CommScript script_;
    DeviceLink link_;
};

} // namespace

TEST_F(DeviceLinkTest, EveryQueryKindCopiesTheLibrarysRecordsByteForByte)
{
    DeviceOptionList trays = MakeList(L"Trays", L"Tray 2", 2);
    std::vector<DeviceOptionValue> trayValues = {MakeValue(L"T1", L"Tray 1"), MakeValue(L"T2", L"Tray 2")};
    DeviceOptionList duplex = MakeList(L"Duplex", L"On", 1);
    std::vector<DeviceOptionValue> duplexValues = {MakeValue(L"On", L"Installed")};
    script_.OptionIds(3, {5, 6, 7}); // 6 has no record: a gap
    script_.OptionList(5, trays, trayValues);
    script_.OptionList(7, duplex, duplexValues);

    DevicePair pairs[2] = {};
    PutRecordText(pairs[0].firstText, L"a");
    PutRecordText(pairs[0].secondText, L"b");
    PutRecordText(pairs[1].firstText, L"c");
    PutRecordText(pairs[1].secondText, L"d");
    DevicePairEntry entry = {};
    PutRecordText(entry.name, L"Finisher");
    entry.value = 9;
    // The entry points at its pairs, so a copy of the entry alone would still refer to the
    // library's memory after CommFreePairTable. The link has to copy both levels.
    entry.pairs = pairs;
    entry.pairCount = 2;
    script_.PairTable(&entry, 1);

    DeviceInfoBlock info = {};
    for (int slot = 0; slot < DeviceInfoSlotCount; ++slot) swprintf(info.slots[slot], DeviceInfoSlotLength, L"slot %d", slot);
    // The two sizes are the bytes the library really has and the bytes it reports; here they
    // agree.
    script_.InfoBlock(&info, sizeof info, sizeof info);
    std::vector<DeviceStatusRecord> status = {MakeStatus(L"Drum", 30, 200), MakeStatus(L"Fuser", 5, 10)};
    script_.Status(status, 2);
    std::vector<DeviceLevelRecord> levels = {LevelRecord(L"black", 40, 100), LevelRecord(L"cyan", -3, 100),
                                             LevelRecord(L"yellow", 0, 0)};
    script_.Levels(levels, 3);
    script_.DeviceValue(1234);

    // The five low bits belong to the option lists, the pair table, the information block, the
    // status table and the level table.
    EXPECT_EQ(Run(QueryEverything), 0x1F); // the device value never shows in the mask
    EXPECT_TRUE(context_.messages.empty());

    // Ids keep their places: 5, 6 and 7 sit at 0, 1 and 2. The id without a record leaves a null
    // at 1, so whoever walks the lists by index has to test each pointer.
    ASSERT_EQ(link_.GetOptionListCount(), 3);
    EXPECT_EQ(link_.GetOptionListAt(1), nullptr);
    DeviceOptionList* found = nullptr;
    ASSERT_EQ(link_.FindOptionList(L"Duplex", &found), ResultOk); // behind the gap
    EXPECT_EQ(found, link_.GetOptionListAt(2));
    // values holds pointers to the link's own copies, which differ from the script's, so the byte
    // comparison stops in front of it and the values are compared through the pointers.
    EXPECT_EQ(std::memcmp(found, &duplex, offsetof(DeviceOptionList, values)), 0);
    EXPECT_EQ(std::memcmp(found->values[0], &duplexValues[0], sizeof(DeviceOptionValue)), 0);
    DeviceOptionList* copy = link_.GetOptionListAt(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::memcmp(copy, &trays, offsetof(DeviceOptionList, values)), 0);
    EXPECT_EQ(std::memcmp(copy->values[1], &trayValues[1], sizeof(DeviceOptionValue)), 0);
    EXPECT_EQ(copy->values[2], nullptr);
    EXPECT_EQ(link_.FindOptionList(L"duplex", &found), ResultFailure); // names compare exactly
    EXPECT_EQ(found, nullptr);

    DevicePairTableRef* table = nullptr;
    ASSERT_EQ(link_.GetPairTableRef(&table), ResultOk);
    ASSERT_EQ(table->count, 1);
    EXPECT_NE(table->entries, &entry); // a copy, not the library's memory
    EXPECT_EQ(std::memcmp(table->entries[0].name, entry.name, sizeof entry.name), 0);
    EXPECT_EQ(table->entries[0].value, 9);
    ASSERT_EQ(table->entries[0].pairCount, 2);
    EXPECT_EQ(std::memcmp(table->entries[0].pairs, pairs, sizeof pairs), 0);

    DeviceInfoBlock* block = nullptr;
    ASSERT_EQ(link_.GetInfoBlock(&block), ResultOk);
    EXPECT_EQ(std::memcmp(block, &info, sizeof info), 0);

    DeviceStatusRecord* statusCopy = nullptr;
    int32_t count = 0;
    ASSERT_EQ(link_.GetStatusTable(&statusCopy, &count), ResultOk);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::memcmp(statusCopy, status.data(), 2 * sizeof(DeviceStatusRecord)), 0);
    DeviceLevelRecord* levelCopy = nullptr;
    ASSERT_EQ(link_.GetLevelTable(&levelCopy, &count), ResultOk);
    ASSERT_EQ(count, 3);
    // The level of -3 and the maximum of 0 arrive unchanged: the link copies the numbers as sent,
    // and turning them into percentages or codes is left to the level functions.
    EXPECT_EQ(std::memcmp(levelCopy, levels.data(), 3 * sizeof(DeviceLevelRecord)), 0);
    EXPECT_EQ(link_.GetDeviceValue(), 1234);

    // Every table is bracketed and handed back as soon as it is copied.
    std::vector<std::wstring> expected = {
        L"CommOpen", L"CommConnect", L"CommBeginOptions", L"CommGetOptionIds", L"CommGetOptionList",
        L"CommFreeOptionList", L"CommGetOptionList", L"CommGetOptionList", L"CommFreeOptionList",
        L"CommFreeOptionIds", L"CommEndOptions", L"CommGetPairTable", L"CommFreePairTable", L"CommBeginQuery",
        L"CommGetInfoBlock", L"CommFreeInfoBlock", L"CommEndQuery", L"CommBeginQuery", L"CommGetStatus",
        L"CommFreeStatus", L"CommEndQuery", L"CommBeginQuery", L"CommGetLevels", L"CommFreeLevels", L"CommEndQuery",
        L"CommGetDeviceValue", L"CommDisconnect", L"CommClose"};
    // The second CommGetOptionList asks for id 6 and has no CommFreeOptionList behind it: nothing
    // was handed out, so nothing is handed back. Disconnect and close come after the last kind, so
    // one connection serves the whole query.
    EXPECT_EQ(EntryNames(comm_.Calls()), expected);
    std::vector<std::wstring> calls = comm_.Calls();
    EXPECT_EQ(calls[0], L"CommOpen(" + DriverFile(L"sample.cmm") + L")");
    EXPECT_EQ(calls[1], L"CommConnect(41,127.0.0.1,0)");
    // Letter and word are the last two texts SetUp gave to InitDeviceLink; the link keeps them and
    // passes them on when it begins the options.
    EXPECT_EQ(calls[2], L"CommBeginOptions(41,0,0,0,0,Letter,word)");
}

TEST_F(DeviceLinkTest, OnlyTheAskedKindsAreReplacedAndAFailedKindIsLeftEmpty)
{
    DeviceOptionList trays = MakeList(L"Trays", L"", 0);
    script_.OptionIds(1, {1});
    script_.OptionList(1, trays, {});
    script_.Status({MakeStatus(L"Drum", 1, 2)}, 1);
    script_.Levels({LevelRecord(L"black", 1, 2)}, 1);
    // This test scripts no pair table and no information block, yet their bits are set too: a bit
    // says that the entries of a kind succeeded, not that they delivered something.
    ASSERT_EQ(Run(QueryEverything), 0x1F);

    // Status and levels only: the second status table replaces the first, the other kinds stay.
    script_.Status({MakeStatus(L"Toner", 3, 4), MakeStatus(L"Paper", 5, 6)}, 2);
    EXPECT_EQ(Run(QueryStatusTable | QueryLevelTable), QueryStatusTable | QueryLevelTable);
    DeviceStatusRecord* status = nullptr;
    int32_t count = 0;
    ASSERT_EQ(link_.GetStatusTable(&status, &count), ResultOk);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(status[0].name, L"Toner");
    EXPECT_EQ(link_.HasOptionLists(), 1);
    EXPECT_EQ(link_.HasInfoBlock(), 1);

    struct Case {
        const char* failingEntry;
        uint16_t flags;
        uint16_t done;
    };
    const Case cases[] = {
        {CommEntryGetStatus, QueryStatusTable | QueryLevelTable, QueryLevelTable},
        {CommEntryBeginOptions, QueryOptionLists | QueryLevelTable, QueryLevelTable},
        {CommEntryGetInfoBlock, QueryInfoBlock, 0},
        {CommEntryGetDeviceValue, QueryDeviceValue, 0},
    };
    // Each case makes one entry answer 1. With CommGetStatus failing, a query for status and
    // levels gives the levels bit alone. Run still expects ResultOk, so the failure of a single
    // kind shows in the mask and not in the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingEntry);
        comm_.SetAnswer(c.failingEntry, nullptr, nullptr, 1);
        EXPECT_EQ(Run(c.flags), c.done);
        // The entry works again from here, so the next case fails by its own entry alone.
        comm_.SetAnswer(c.failingEntry, nullptr, nullptr, 0);
    }
    EXPECT_EQ(link_.HasStatusTable(), 0); // the failed status query released the held table
    EXPECT_EQ(link_.HasOptionLists(), 0);
    EXPECT_EQ(link_.HasInfoBlock(), 0);

    // A status entry that succeeds with no records leaves the table empty.
    script_.Status({}, 0);
    // No records is a success: the bit is set although GetStatusTable fails. A caller therefore
    // has to ask for the table and cannot go by the mask.
    EXPECT_EQ(Run(QueryStatusTable), QueryStatusTable);
    EXPECT_EQ(link_.GetStatusTable(&status, &count), ResultFailure);

    script_.DeviceValue(77);
    // The device value has no bit, so a mask of 0 does not tell success from failure; the failing
    // CommGetDeviceValue case above gives the same 0.
    EXPECT_EQ(Run(QueryDeviceValue), 0);
    EXPECT_EQ(link_.GetDeviceValue(), 77);
}

TEST_F(DeviceLinkTest, OpenAndConnectFailuresAreShownAndAnsweredAsFailures)
{
    comm_.SetAnswer(CommEntryOpen, nullptr, nullptr, 5);
    EXPECT_EQ(Run(QueryEverything, ResultFailure), 0);
    EXPECT_EQ(context_.messages, std::vector<UINT>{DeviceOpenFailedStringId});
    // Nothing was opened, so no CommClose follows.
    EXPECT_EQ(EntryNames(comm_.Calls()), std::vector<std::wstring>{L"CommOpen"});

    // Reset also takes back the failing answer of CommOpen, so this time the query gets as far as
    // connecting.
    comm_.Reset();
    context_.messages.clear();
    comm_.SetAnswer(CommEntryConnect, nullptr, nullptr, 5);
    EXPECT_EQ(Run(QueryEverything, ResultFailure), 0);
    EXPECT_EQ(context_.messages, std::vector<UINT>{DeviceRequestFailedStringId});
    // The messages were cleared between the two queries but the captions were not, so the list
    // holds one caption from each failure.
    EXPECT_EQ(context_.captions, (std::vector<UINT>{LinkCaptionStringId, LinkCaptionStringId}));
    // The library was opened, so it is closed; it was never connected, so CommDisconnect is
    // absent.
    EXPECT_EQ(EntryNames(comm_.Calls()), (std::vector<std::wstring>{L"CommOpen", L"CommConnect", L"CommClose"}));
}

TEST_F(DeviceLinkTest, AQueryStartedWhileOneRunsAnswersAtOnceWithAnEmptyMask)
{
    NestedQuery nested{&link_};
    script_.ConnectHook(RunNestedQuery, &nested);
    EXPECT_EQ(Run(QueryStatusTable), QueryStatusTable);
    // A busy link answers ResultOk, not a failure, so a caller that needs data has to look at the
    // mask.
    EXPECT_EQ(nested.result, ResultOk);
    EXPECT_EQ(nested.done, 0);
    // The one CommOpen belongs to the outer query: the inner one returned before it reached the
    // library and did not disturb the query around it.
    EXPECT_EQ(CallsNamed(comm_.Calls(), L"CommOpen").size(), 1u);
}

TEST_F(DeviceLinkTest, UntrustedCountsSizesAndTextsAreBoundedBeforeUse)
{
    // More lists than the link holds, a list with more values than it holds, texts without end.
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= 100; ++id) ids.push_back(id);
    script_.OptionIds(100, ids);
    DeviceOptionList wide = MakeList(L"", L"", 200);
    wmemset(wide.name, L'N', DeviceOptionTextLength);
    wmemset(wide.secondText, L'S', DeviceOptionTextLength);
    DeviceOptionValue unterminated;
    wmemset(unterminated.keyText, L'K', DeviceValueTextLength);
    wmemset(unterminated.displayText, L'D', DeviceValueTextLength);
    // There are MaxDeviceOptionValues records behind a claimed count of 200, so a copy that went
    // by the count would read past them.
    script_.OptionList(1, wide, std::vector<DeviceOptionValue>(MaxDeviceOptionValues, unterminated));
    script_.OptionList(100, MakeList(L"Last", L"", 0), {});

    DeviceInfoBlock info;
    std::memset(&info, 0x41, sizeof info); // no terminator anywhere
    script_.InfoBlock(&info, 16, 16);      // a library block of 16 bytes
    // The records over the cap really exist, so it is the count alone that gets this table
    // refused.
    std::vector<DeviceStatusRecord> many(static_cast<size_t>(DeviceLink::MaxDeviceRecords + 1), MakeStatus(L"x", 1, 1));
    script_.Status(many, static_cast<int32_t>(many.size()));
    script_.Levels({LevelRecord(L"black", -5, 100)}, -1);

    // The refused status (over the cap) and level (negative count) tables are not reported done.
    EXPECT_EQ(Run(QueryOptionLists | QueryInfoBlock | QueryStatusTable | QueryLevelTable),
              QueryOptionLists | QueryInfoBlock);
    ASSERT_EQ(link_.GetOptionListCount(), MaxDeviceOptionLists);
    // Lists beyond the limit are not even requested, so id 100 is dropped although it has a
    // record.
    EXPECT_EQ(CallsNamed(comm_.Calls(), L"CommGetOptionList").size(), static_cast<size_t>(MaxDeviceOptionLists));
    DeviceOptionList* list = link_.GetOptionListAt(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->valueCount, MaxDeviceOptionValues);
    // A field filled to its end gives up its last character to the terminator in the copy.
    EXPECT_EQ(wcslen(list->name), DeviceOptionTextLength - 1);
    EXPECT_EQ(wcslen(list->secondText), DeviceOptionTextLength - 1);
    ASSERT_NE(list->values[MaxDeviceOptionValues - 1], nullptr);
    EXPECT_EQ(wcslen(list->values[MaxDeviceOptionValues - 1]->keyText), DeviceValueTextLength - 1);
    EXPECT_EQ(wcslen(list->values[0]->displayText), DeviceValueTextLength - 1);

    DeviceInfoBlock* block = nullptr;
    ASSERT_EQ(link_.GetInfoBlock(&block), ResultOk);
    // 16 bytes are eight wide characters, so characters 0 to 7 of slot 0 come from the library and
    // index 8 is the first that has to be zero.
    EXPECT_EQ(std::memcmp(block, &info, 16), 0);
    EXPECT_EQ(block->slots[0][8], 0); // nothing read past the 16 bytes
    EXPECT_EQ(block->slots[14][0], 0);
    EXPECT_EQ(link_.HasStatusTable(), 0); // over the cap: refused
    EXPECT_EQ(link_.HasLevelTable(), 0);  // negative count: none

    // Larger than its block: at most the block, terminated slots. A size of 0 or less is no
    // block at all: not read, none kept. A library that hands no block gets a zeroed one.
    struct SizeCase {
        int32_t bufferSize;
        int32_t reported;
        bool read;
        size_t copied;
    };
    for (SizeCase c : {SizeCase{1200, 5000, true, 1200}, SizeCase{1200, -7, false, 0}, SizeCase{1200, 0, false, 0},
                       SizeCase{0, 1200, true, 0}}) {
        SCOPED_TRACE(c.reported);
        script_.InfoBlock(&info, c.bufferSize, c.reported);
        EXPECT_EQ(Run(QueryInfoBlock), c.read ? QueryInfoBlock : 0);
        block = nullptr;
        ASSERT_EQ(link_.GetInfoBlock(&block), c.read ? ResultOk : ResultFailure);
        EXPECT_EQ(link_.HasInfoBlock(), c.read ? 1 : 0);
        if (c.read) {
            // With 1200 bytes at hand slot 0 is full and ends at its forced terminator; without a
            // block it is an empty text. Both count as read, because the reported size is above 0.
            EXPECT_EQ(wcslen(block->slots[0]), c.copied == 0 ? 0u : DeviceInfoSlotLength - 1);
        }
    }

    // A pair table whose count, or one of whose entries' counts, is no printer's: refused.
    DevicePairEntry entries[2] = {};
    PutRecordText(entries[0].name, L"first");
    PutRecordText(entries[1].name, L"second");
    entries[1].pairCount = -3;
    // The array has two entries, so the counts of -1 and one over the cap have to be refused
    // before an entry is read. The count of 2 is valid in itself: there the -3 of the second entry
    // spoils the table, its good first entry included.
    for (int32_t tableCount : {-1, DeviceLink::MaxDeviceRecords + 1, 2}) {
        SCOPED_TRACE(tableCount);
        script_.PairTable(entries, tableCount);
        EXPECT_EQ(Run(QueryPairTable), 0);
        EXPECT_EQ(link_.HasPairTable(), 0);
    }
    entries[1].pairCount = 0;
    // An entry without pairs is valid; the change from -3 to 0 is the whole difference to the
    // refused table.
    script_.PairTable(entries, 2);
    EXPECT_EQ(Run(QueryPairTable), QueryPairTable);
    EXPECT_EQ(link_.HasPairTable(), 1);

    // A negative level value is the device's to report: kept as it came.
    script_.Levels({LevelRecord(L"black", -5, 100)}, 1);
    EXPECT_EQ(Run(QueryLevelTable), QueryLevelTable);
    DeviceLevelRecord* levels = nullptr;
    int32_t count = 0;
    ASSERT_EQ(link_.GetLevelTable(&levels, &count), ResultOk);
    EXPECT_EQ(levels[0].value, -5);
}

TEST_F(DeviceLinkTest, TheLibraryGoesWithItsEntriesAndAHostThatDoesNotFitIsRefused)
{
    EXPECT_EQ(link_.SetLinkHost(std::wstring(256, L'h').c_str()), ResultOk);
    // 256 characters fit and 257 do not. The refused call leaves the earlier host in place instead
    // of storing a cut one, which would name a different machine.
    EXPECT_EQ(link_.SetLinkHost(std::wstring(257, L'h').c_str()), ResultFailure);
    EXPECT_EQ(std::wstring(link_.GetLinkHost()), std::wstring(256, L'h'));

    EXPECT_EQ(link_.FreeLinkLibrary(), ResultOk);
    EXPECT_EQ(Run(QueryEverything, ResultFailure), 0);
    EXPECT_TRUE(comm_.Calls().empty()); // nothing called into the freed library
    // The user gets the message of a failed CommOpen although no entry was called.
    EXPECT_EQ(context_.messages, std::vector<UINT>{DeviceOpenFailedStringId});
}

TEST(DeviceLinkBinding, ALibraryWithoutARequiredEntryIsUnloadedAndNeverCalled)
{
    RecordingDeviceContext context;
    DoubleClient comm(DriverFile(L"sample_noend.cmm"));
    // The module loads by itself, so the ResultFailure below comes from its entries and not from
    // an absent file.
    ASSERT_NE(comm.Module(), nullptr);
    DeviceLink link(&context);
    EXPECT_EQ(link.InitDeviceLink(DriverFile(L"sample_noend.ppd").c_str(), 0, nullptr, nullptr, nullptr), ResultFailure);
    EXPECT_EQ(link.IsLibraryBound(), 0);
    // With a host in place, the unbound library is the one reason left for the query to fail.
    ASSERT_EQ(link.SetLinkHost(L"127.0.0.1"), ResultOk);
    uint16_t done = 0xBEEF;
    EXPECT_EQ(link.RunDeviceQuery(QueryEverything, &done), ResultFailure);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(context.messages, std::vector<UINT>{DeviceOpenFailedStringId});
    EXPECT_TRUE(comm.Calls().empty());
}

TEST(DeviceLinkBinding, TheOptionalPairTableEntriesAndAMissingLibrary)
{
    RecordingDeviceContext context;
    DoubleClient comm(DriverFile(L"sample_nopair.cmm"));
    DeviceLink link(&context);
    ASSERT_EQ(link.InitDeviceLink(DriverFile(L"sample_nopair.ppd").c_str(), 0, nullptr, nullptr, nullptr), ResultOk);
    uint16_t done = 0;
    // Both kinds are asked for and the query succeeds, but without its entries the pair table just
    // stays out of the mask.
    EXPECT_EQ(link.RunDeviceQuery(QueryOptionLists | QueryPairTable, &done), ResultOk);
    EXPECT_EQ(done, QueryOptionLists);
    // Without texts from the caller: the two defaults.
    EXPECT_EQ(CallsNamed(comm.Calls(), L"CommBeginOptions")[0],
              std::wstring(L"CommBeginOptions(41,0,0,0,0,") + QueryText1Default + L"," + QueryText2Default + L")");
    // Texts up to the length the printer's second text is held to pass whole; a longer one is
    // not cut but refused.
    std::wstring longest(HostSettings::MaxSecondTextLength, L'w');
    std::wstring over(HostSettings::MaxSecondTextLength + 1, L'w');
    comm.Reset();
    // Initialising the same link again replaces its texts. The longest text arrives whole, while
    // the one a character longer becomes empty and not the default, which is why the expected call
    // ends in a bare comma. The call itself still answers ResultOk.
    ASSERT_EQ(link.InitDeviceLink(DriverFile(L"sample_nopair.ppd").c_str(), 0, nullptr, longest.c_str(), over.c_str()),
              ResultOk);
    EXPECT_EQ(link.RunDeviceQuery(QueryOptionLists, &done), ResultOk);
    EXPECT_EQ(CallsNamed(comm.Calls(), L"CommBeginOptions")[0], L"CommBeginOptions(41,0,0,0,0," + longest + L",)");

    DeviceLink missing(&context);
    EXPECT_EQ(missing.InitDeviceLink(DriverFile(L"absent.ppd").c_str(), 0, nullptr, nullptr, nullptr), ResultFailure);
    EXPECT_EQ(missing.InitDeviceLink(nullptr, 0, nullptr, nullptr, nullptr), ResultFailure);
    // A link that was never bound can still be queried: it answers with a failure and a message.
    EXPECT_EQ(missing.RunDeviceQuery(QueryEverything, &done), ResultFailure);
    EXPECT_EQ(context.messages.back(), DeviceOpenFailedStringId);
}
