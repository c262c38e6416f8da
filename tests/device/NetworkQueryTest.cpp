/*
 * Runs the network device query against a test agent on the loopback address and checks its
 * result, the calls the query library recorded, the message boxes and the trace log. The fixture
 * creates a context and stores the agent's host name and access text, and Query() works from
 * these. The tests then change the stored host, the access text or the base file and query again.
 * The protocol test needs no agent, because it calls the library's encoder and parser directly on
 * byte arrays.
 */
#include "device/NetworkQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextFixture.h"
#include "DeviceFixture.h"
#include "device/DeviceTexts.h"
#include "device/HostSettings.h"
#include "query/QueryDouble.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"
#include "base/TraceLog.h"

namespace {

class NetworkQueryTest : public ContextFixture {
protected:
    void SetUp() override
    {
        ContextFixture::SetUp();
        // A fatal assertion ends SetUp, and gtest then skips the test body, so without an agent a
        // test stops here instead of running on with a null settings_.
        ASSERT_FALSE(TestCommunity().empty()) << "run through scripts/with-snmpd.sh: no test agent";
        ASSERT_NE(Create(L"FILE:"), nullptr);
        settings_ = context_->GetHostSettings();
        settings_->SetHostName(L"127.0.0.1");
        WriteUserValue(QueryAccessValueName, TestCommunity().c_str());
    }

    Result Query() { return QueryNetworkDevice(nullptr, context_, settings_); }


    // GetModuleHandleW adds no reference, so asking does not itself keep the library loaded. The
    // full path keeps a library of the same file name in another folder from counting.
    static bool QueryLibraryLoaded() { return GetModuleHandleW(DriverFile(QueryLibraryName).c_str()) != nullptr; }

    HostSettings* settings_ = nullptr;
    DialogDriver driver_;
};

// A GetResponse as an agent sends it, for community "public" and request id 0x12345678.
std::vector<unsigned char> Response(unsigned char pduTag = 0xA2, unsigned char errorStatus = 0)
{
    std::vector<unsigned char> value = {0x04, 0x05, 'h', 'e', 'l', 'l', 'o'};
    std::vector<unsigned char> bind = {0x30, 0, 0x06, 0x08, 0x2B, 6, 1, 2, 1, 1, 1, 0};
    bind.insert(bind.end(), value.begin(), value.end());
    // Lengths are filled in once the contents are complete, and they leave out the two bytes for
    // tag and length. The 12 bytes above plus 7 of value make 19, so 17 is stored. A single length
    // byte is enough while the sizes stay below 128.
    bind[1] = static_cast<unsigned char>(bind.size() - 2);
    std::vector<unsigned char> pdu = {pduTag, 0, 0x02, 0x04, 0x12, 0x34, 0x56, 0x78, 0x02, 0x01, errorStatus,
                                      0x02, 0x01, 0x00, 0x30, static_cast<unsigned char>(bind.size())};
    pdu.insert(pdu.end(), bind.begin(), bind.end());
    // 16 bytes plus the 19 of bind make 35, so 33 is stored.
    pdu[1] = static_cast<unsigned char>(pdu.size() - 2);
    std::vector<unsigned char> message = {0x30, 0, 0x02, 0x01, 0x00, 0x04, 0x06, 'p', 'u', 'b', 'l', 'i', 'c'};
    message.insert(message.end(), pdu.begin(), pdu.end());
    // 13 bytes plus the 35 of pdu make a message of 48, so 46 is stored.
    message[1] = static_cast<unsigned char>(message.size() - 2);
    return message;
}

} // namespace

TEST_F(NetworkQueryTest, TheAgentAnswersTheRequestSilentlyAndTheLibraryIsUnloaded)
{
    {
        // The block ends this client before the unload check below, so that the check sees what
        // the query itself leaves behind.
        DoubleClient query(DriverFile(QueryLibraryName));
        EXPECT_EQ(Query(), ResultOk);
        std::vector<std::wstring> expected = {L"QueryOpen(127.0.0.1," + TestCommunity() + L",161)",
                                              L"QueryRequest(1.3.6.1.2.1.1.1.0,1)", L"QueryClose()"};
        EXPECT_EQ(query.Calls(), expected);
    }
    // Without a client of the test's own, the query has to load and unload the library by itself.
    EXPECT_EQ(Query(), ResultOk);
    EXPECT_TRUE(driver_.Boxes().empty());
    EXPECT_FALSE(QueryLibraryLoaded());
}

TEST_F(NetworkQueryTest, EachFailureShowsItsMessageAndUnloadsTheLibrary)
{
    // Stays empty: a base file name in this folder leads the query to a place without a library.
    TempDir empty;
    const std::wstring community = TestCommunity();
    const std::wstring farTooLong(100, L'a');
    struct Case {
        const wchar_t* name;
        const wchar_t* host;
        const wchar_t* access; // none: the driver's default
        std::wstring baseFile; // empty: the sample driver's
        UINT message;
        const wchar_t* opened; // what the library was asked to open; none: not asked
        int32_t agentPort = 0; // where the library sends instead of the query port (0: there)
    };
    // A loopback port that nothing answers on.
    constexpr int32_t SilentPort = 9;
    // A 6-character access text reaches the library, while one of 8 is refused before any open.
    // For the unresolvable host the open is still made but with an empty host, so the recorded
    // call is "QueryOpen(,wrong1,161)".
    const Case cases[] = {
        {L"wrong access text", L"127.0.0.1", L"wrong1", L"", DeviceRequestFailedStringId, L"127.0.0.1,wrong1"},
        {L"no agent", L"127.0.0.1", community.c_str(), L"", DeviceRequestFailedStringId, nullptr, SilentPort},
        {L"driver's default access text", L"127.0.0.1", nullptr, L"", DeviceRequestFailedStringId, L"127.0.0.1,public"},
        {L"access text too long", L"127.0.0.1", L"toolong8", L"", DeviceOpenFailedStringId, nullptr},
        {L"access text far too long", L"127.0.0.1", farTooLong.c_str(), L"", DeviceOpenFailedStringId, nullptr},
        {L"unresolvable host", L"no such host", L"wrong1", L"", DeviceOpenFailedStringId, L",wrong1"},
        {L"library missing", L"127.0.0.1", L"wrong1", empty.File(L"sample.ppd"), QueryLibraryMissingStringId, nullptr},
        {L"entry missing", L"127.0.0.1", L"wrong1", DriverFile(L"query_noentry\\sample.ppd"), QueryEntryMissingStringId,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver_.Clear();
        settings_->SetHostName(c.host);
        WriteUserValue(QueryAccessValueName, c.access);
        HostDoubleSetBaseFileName(c.baseFile.c_str());
        {
            // The client watches the sample driver's library even in the rows whose base file lies
            // elsewhere. Their empty list of opens shows that the query did not fall back to this
            // copy.
            DoubleClient query(DriverFile(QueryLibraryName));
            // The cast goes through void* because compilers can warn about a direct cast between
            // unrelated function pointer types.
            auto setPort = reinterpret_cast<QueryDoubleSetPortFunction>(
                reinterpret_cast<void*>(GetProcAddress(query.Module(), QueryDoubleSetPortName)));
            ASSERT_NE(setPort, nullptr);
            // Set in every row, 0 included, so that the silent port of one row does not carry over
            // to the next.
            setPort(c.agentPort);
            EXPECT_EQ(Query(), ResultFailure);
            std::vector<std::wstring> opens = CallsNamed(query.Calls(), L"QueryOpen");
            // This row has no text in opened, which would otherwise mean that no open is expected,
            // so it is told apart by its port first.
            if (c.agentPort != 0) {
                EXPECT_EQ(opens.size(), 1u);
            } else if (c.opened == nullptr) {
                EXPECT_TRUE(opens.empty());
            } else {
                ASSERT_EQ(opens.size(), 1u);
                EXPECT_EQ(opens[0], std::wstring(L"QueryOpen(") + c.opened + L",161)");
            }
        }
        EXPECT_EQ(driver_.BoxTexts(), std::vector<std::wstring>{Message(c.message)});
        ASSERT_EQ(driver_.Boxes().size(), 1u);
        EXPECT_EQ(driver_.Boxes()[0].caption, Message(QueryCaptionStringId));
        EXPECT_FALSE(QueryLibraryLoaded());
        // The row with the missing entry finds a library in this other folder, and that one must
        // not stay loaded after the failure either.
        EXPECT_EQ(GetModuleHandleW(DriverFile(L"query_noentry\\PrinterUiQuery.dll").c_str()), nullptr);
    }
}

TEST(QueryLibraryProtocol, TheRequestIsOneGetRequestAndOnlyAWellFormedMatchingAnswerCounts)
{
    DoubleClient query(DriverFile(QueryLibraryName));
    auto encode = reinterpret_cast<QueryDoubleEncodeRequestFunction>(
        reinterpret_cast<void*>(GetProcAddress(query.Module(), QueryDoubleEncodeRequestName)));
    auto parse = reinterpret_cast<QueryDoubleParseResponseFunction>(
        reinterpret_cast<void*>(GetProcAddress(query.Module(), QueryDoubleParseResponseName)));
    ASSERT_NE(encode, nullptr);
    ASSERT_NE(parse, nullptr);

    // 43 bytes in all: the outer length 0x29 is 41, and the inner 0x1C counts the 28 bytes after
    // it.
    const std::vector<unsigned char> expected = {0x30, 0x29, 0x02, 0x01, 0x00, 0x04, 0x06, 'p', 'u', 'b', 'l',
                                                 'i', 'c', 0xA0, 0x1C, 0x02, 0x04, 0x12, 0x34, 0x56, 0x78, 0x02,
                                                 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x0E, 0x30, 0x0C, 0x06, 0x08,
                                                 0x2B, 0x06, 0x01, 0x02, 0x01, 0x01, 0x01, 0x00, 0x05, 0x00};
    unsigned char request[64] = {};
    int length = encode("public", QueryItemId, 0x12345678, request, sizeof request);
    EXPECT_EQ(std::vector<unsigned char>(request, request + length), expected);
    // 0 is the encoder's answer for an item id it cannot parse, and below for a buffer of 10 bytes
    // where 43 are needed.
    EXPECT_EQ(encode("public", "1.3.x", 1, request, sizeof request), 0);
    EXPECT_EQ(encode("public", QueryItemId, 1, request, 10), 0);

    char out1[QueryOutputSize], out2[QueryOutputSize], out3[QueryOutputSize];
    std::vector<unsigned char> good = Response();
    ASSERT_EQ(parse(good.data(), static_cast<int>(good.size()), 0x12345678, "public", out1, out2, out3), 1);
    EXPECT_STREQ(out1, QueryItemId);
    EXPECT_STREQ(out2, "OCTET STRING");
    EXPECT_STREQ(out3, "hello");

    // Every truncation of a good answer is refused.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // The first round passes length 0, so the parser has to cope with a message that has no
        // first byte.
        std::vector<unsigned char> part(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(parse(part.data(), static_cast<int>(part.size()), 0x12345678, "public", out1, out2, out3), 0)
            << "cut at " << cut;
    }
    std::vector<unsigned char> overlong = good;
    // 0x82 announces two length bytes. The next two, 0x02 and 0x01, then read as 513, far more
    // than the 48 bytes of the message.
    overlong[1] = 0x82; // a long length that runs past the end
    std::vector<unsigned char> lyingValue = good;
    // The message ends with the value's tag, its length 5 and the five letters, so the sixth byte
    // from the end is that length. It now claims 127.
    lyingValue[lyingValue.size() - 6] = 0x7F; // the value claims more bytes than follow
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        int32_t requestId;
        const char* community;
    };
    // Each row departs from the accepted call in one point. "privat" is as long as "public", so
    // comparing lengths alone would not refuse it.
    const Case refused[] = {
        {"another request", good, 0x12345679, "public"},
        {"another community", good, 0x12345678, "privat"},
        {"error status", Response(0xA2, 2), 0x12345678, "public"},
        {"not a response", Response(0xA0), 0x12345678, "public"},
        {"length past the end", overlong, 0x12345678, "public"},
        {"value past the end", lyingValue, 0x12345678, "public"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(parse(c.bytes.data(), static_cast<int>(c.bytes.size()), c.requestId, c.community, out1, out2, out3), 0)
            << c.name;
    }
}

TEST_F(NetworkQueryTest, TheAccessTextNeverReachesTheTraceLog)
{
    TempDir folder;
    // The settings, the description and the log share the base name "desc" in one folder, which is
    // how this file takes effect for the trace log created below.
    ASSERT_TRUE(folder.WriteFile(L"desc.ini", "[Trace]\r\nFile=On\r\nLevel=Detail\r\n"));
    wchar_t description[MAX_PATH] = {};
    wcscpy(description, folder.File(L"desc.ppd").c_str());
    CreateTraceLog(GetModuleHandleW(nullptr), description, MAX_PATH, 0);
    ASSERT_NE(GetTraceLog(), nullptr);

    EXPECT_EQ(Query(), ResultOk);
    WriteUserValue(QueryAccessValueName, L"secret-word"); // refused: too long
    EXPECT_EQ(Query(), ResultFailure);
    while (GetTraceLog() != nullptr) DestroyTraceLog();

    // The loop above runs until no trace log is left, however many calls that takes, so the file
    // is read after its writer is gone.
    std::string log = folder.ReadFile(L"desc.log");
    // Without this check an empty log would pass the two searches below.
    EXPECT_NE(log.find("access text"), std::string::npos); // the refusal is traced
    const std::wstring wideCommunity = TestCommunity();
    // Copying character by character is enough for an access text in plain ASCII. It cannot be
    // empty here, as SetUp has checked.
    std::string community(wideCommunity.begin(), wideCommunity.end());
    EXPECT_EQ(log.find(community), std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos);
}
