// The sample driver's one-shot query library (see QueryDouble.h).
//
// The request, for community "public", item 1.3.6.1.2.1.1.1.0 and request id 0x12345678:
//
//   30 29  02 01 00  04 06 "public"
//          A0 1C  02 04 12 34 56 78  02 01 00  02 01 00
//                 30 0E  30 0C  06 08 2B 06 01 02 01 01 01 00  05 00
//
// The answer has the same shape with tag A2 and the value in place of the 05 00. Reading goes
// through one bounded reader: an element whose length runs past what is left ends the check
// with a refusal.

#include "QueryDouble.h"

#include <winsock.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "DoubleKit.h"
#include "base/EntryPointNames.h"

namespace {

// Identifier bytes of the BER encoding that SNMP uses. The 0x40 group holds SNMP's own value
// types, and the 0xA0 group the kinds of message.
constexpr unsigned char TagInteger = 0x02;
constexpr unsigned char TagOctetString = 0x04;
constexpr unsigned char TagNull = 0x05;
constexpr unsigned char TagObjectId = 0x06;
constexpr unsigned char TagSequence = 0x30;
constexpr unsigned char TagIpAddress = 0x40;
constexpr unsigned char TagCounter = 0x41;
constexpr unsigned char TagGauge = 0x42;
constexpr unsigned char TagTimeTicks = 0x43;
constexpr unsigned char TagGetRequest = 0xA0;
constexpr unsigned char TagGetResponse = 0xA2;
constexpr int SnmpVersion1 = 0;
// Counts the terminator, so an output buffer passed by a caller must hold 128 bytes.
constexpr size_t OutputSize = 128;
constexpr int MaxMessage = 1500;
constexpr int MaxSubIds = 32;
constexpr size_t MaxCommunity = 64;

DoubleKit& Kit()
{
    static DoubleKit kit;
    return kit;
}

// Zero means no override, and QueryOpen then uses the port it was given.
int32_t& PortOverride()
{
    static int32_t port = 0;
    return port;
}

// Only the port override goes back here; open links and the handle counter stay.
void ResetDouble() { PortOverride() = 0; }

// Copying a Link copies the socket's number, and nothing closes it on destruction. QueryClose is
// what releases it.
struct Link {
    SOCKET socket = INVALID_SOCKET;
    sockaddr_in peer = {};
    std::string community;
};

std::map<int32_t, Link>& Links()
{
    static std::map<int32_t, Link> links;
    return links;
}

// Starts at 1, so the 0 that QueryClose leaves in a caller's handle matches no link.
int32_t& NextHandle()
{
    static int32_t next = 1;
    return next;
}

// A null output is skipped, so a caller may leave out texts it does not need. A 200-byte text is
// cut to 127 bytes with the zero at index 127.
void PutOutput(char* output, const std::string& text)
{
    if (output == nullptr) {
        return;
    }
    size_t length = text.size() < OutputSize - 1 ? text.size() : OutputSize - 1;
    std::memcpy(output, text.data(), length);
    output[length] = 0;
}

// ---- Encoding -------------------------------------------------------------------------------

void PutLength(std::string& out, size_t length)
{
    // Lengths below 0x80 are their own single byte.
    if (length < 0x80) {
        out += static_cast<char>(length);
    } else if (length < 0x100) {
        // The low bits of 0x81 say that one length byte follows: 200 becomes 81 C8.
        out += static_cast<char>(0x81);
        out += static_cast<char>(length);
    } else {
        // Two length bytes follow, high byte first: 300 becomes 82 01 2C. This form reaches 65535.
        out += static_cast<char>(0x82);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length & 0xFF);
    }
}

std::string Element(unsigned char tag, const std::string& content)
{
    std::string out(1, static_cast<char>(tag));
    PutLength(out, content.size());
    return out + content;
}

// Writes four bytes, high byte first, then trims them. 128 starts as 00 00 00 80 and stops at 00
// 80, because dropping the last zero would make it read as negative; -1 shrinks to a single FF.
std::string Integer(int32_t value)
{
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((static_cast<uint32_t>(value) >> shift) & 0xFF);
    }
    // Minimal form: drop leading bytes that only repeat the sign.
    while (bytes.size() > 1 && ((bytes[0] == 0 && (bytes[1] & 0x80) == 0) ||
                                (bytes[0] == static_cast<char>(0xFF) && (bytes[1] & 0x80) != 0))) {
        bytes.erase(0, 1);
    }
    return Element(TagInteger, bytes);
}

// Parses the dotted text into numbers first, then packs them. On refusal *out is left untouched.
bool EncodeObjectId(const char* dotted, std::string* out)
{
    unsigned long ids[MaxSubIds];
    int count = 0;
    const char* c = dotted;
    while (*c != 0) {
        // Every part must start with a digit, which refuses a leading dot and two dots in a row.
        // The count check keeps ids within its array.
        if (count == MaxSubIds || *c < '0' || *c > '9') {
            return false;
        }
        unsigned long id = 0;
        while (*c >= '0' && *c <= '9') {
            id = id * 10 + static_cast<unsigned long>(*c - '0');
            // Checking after each digit keeps the next multiplication within 32 bits, and limits
            // an id to 28 bits, or four groups of seven.
            if (id > 0x0FFFFFFF) {
                return false;
            }
            ++c;
        }
        ids[count++] = id;
        if (*c == '.') {
            ++c;
            // A dot must be followed by another part, so "1.3." is refused.
            if (*c == 0) {
                return false;
            }
        } else if (*c != 0) {
            return false;
        }
    }
    // Empty text also ends here, with a count of 0. The first two numbers share one byte as 40 *
    // first + second, so 1.3 becomes 43, or 2B; the limits keep that byte at 119 or less.
    if (count < 2 || ids[0] > 2 || ids[1] >= 40) {
        return false;
    }
    std::string content(1, static_cast<char>(ids[0] * 40 + ids[1]));
    for (int i = 2; i < count; ++i) {
        char groups[5];
        int n = 0;
        unsigned long id = ids[i];
        // Splits the id into groups of seven bits, lowest first. The loop runs at least once so
        // that an id of 0 still gets its byte.
        do {
            groups[n++] = static_cast<char>(id & 0x7F);
            id >>= 7;
        } while (id != 0);
        // Writes the groups highest first, with the top bit set on all but the last to say that
        // more follow: 311 is 2 * 128 + 55 and becomes 82 37.
        while (n > 0) {
            --n;
            content += static_cast<char>(groups[n] | (n > 0 ? 0x80 : 0));
        }
    }
    *out = Element(TagObjectId, content);
    return true;
}

// Builds from the inside out, because an element's length is known only once its content is
// complete. objectId must already be a whole element with its tag, as EncodeObjectId makes it. The
// two zeros after the request id are the error status and error index.
std::string EncodeRequest(const std::string& community, const std::string& objectId, int32_t requestId)
{
    std::string varBind = Element(TagSequence, objectId + Element(TagNull, ""));
    std::string pdu = Integer(requestId) + Integer(0) + Integer(0) + Element(TagSequence, varBind);
    return Element(TagSequence, Integer(SnmpVersion1) + Element(TagOctetString, community) +
                                    Element(TagGetRequest, pdu));
}

// ---- Decoding -------------------------------------------------------------------------------

// A view of bytes that never reads past its end.
struct Reader {
    const unsigned char* at;
    size_t left;

    // Splits off one element and moves past it. content is a view into the same bytes, so they
    // must outlive it. The reader moves only on success, though tag may be written before a
    // refusal.
    bool Take(unsigned char* tag, Reader* content)
    {
        if (left < 2) {
            return false;
        }
        *tag = at[0];
        size_t length = at[1];
        size_t header = 2;
        if (length & 0x80) {
            // The long form: the low seven bits count the length bytes. 81 C8 gives length 200 and
            // a header of 3. A count of zero, which means an open-ended length, is refused, as are
            // more than two bytes.
            size_t bytes = length & 0x7F;
            if (bytes == 0 || bytes > 2 || left < 2 + bytes) {
                return false;
            }
            length = 0;
            for (size_t i = 0; i < bytes; ++i) {
                length = (length << 8) | at[2 + i];
            }
            header += bytes;
        }
        // The header is already known to fit, so the subtraction cannot wrap, and a huge length
        // cannot overflow a sum.
        if (length > left - header) {
            return false;
        }
        content->at = at + header;
        content->left = length;
        at += header + length;
        left -= header + length;
        return true;
    }

    // On a wrong tag the reader has already passed the element, so a caller cannot try another tag
    // at the same place.
    bool Expect(unsigned char wanted, Reader* content)
    {
        unsigned char tag = 0;
        return Take(&tag, content) && tag == wanted;
    }
};

bool ReadInteger(Reader& reader, int32_t* value)
{
    Reader content{};
    if (!reader.Expect(TagInteger, &content) || content.left == 0 || content.left > 4) {
        return false;
    }
    // Starting from the sign fills the upper bytes of short forms: FF reads as -1, while 00 80
    // reads as 128.
    int32_t result = (content.at[0] & 0x80) ? -1 : 0;
    for (size_t i = 0; i < content.left; ++i) {
        result = static_cast<int32_t>((static_cast<uint32_t>(result) << 8) | content.at[i]);
    }
    *value = result;
    return true;
}

// Reverses EncodeObjectId: 2B gives "1.3", and 82 37 gives (2 << 7) | 55 = 311. An id is added
// only at a byte with a clear top bit, so an unfinished last group adds nothing. The reader comes
// by value, so the caller's view does not move.
std::string ObjectIdText(Reader content)
{
    if (content.left == 0) {
        return "";
    }
    std::string text = std::to_string(content.at[0] / 40) + "." + std::to_string(content.at[0] % 40);
    unsigned long id = 0;
    for (size_t i = 1; i < content.left; ++i) {
        id = (id << 7) | (content.at[i] & 0x7F);
        if ((content.at[i] & 0x80) == 0) {
            text += "." + std::to_string(id);
            id = 0;
        }
    }
    return text;
}

std::string ValueText(unsigned char tag, Reader content, std::string* type)
{
    switch (tag) {
    case TagOctetString:
        *type = "OCTET STRING";
        // The length is passed along, so zero bytes inside the value do not end it.
        return std::string(reinterpret_cast<const char*>(content.at), content.left);
    case TagObjectId:
        *type = "OBJECT IDENTIFIER";
        return ObjectIdText(content);
    case TagInteger:
    case TagCounter:
    case TagGauge:
    case TagTimeTicks: {
        *type = tag == TagInteger ? "INTEGER" : "NUMBER";
        unsigned long number = 0;
        // An unsigned 32-bit value with its top bit set needs a leading zero byte, hence five: 00
        // FF FF FF FF gives 4294967295.
        for (size_t i = 0; i < content.left && i < 5; ++i) {
            number = (number << 8) | content.at[i];
        }
        return std::to_string(number);
    }
    case TagIpAddress:
        *type = "IpAddress";
        return content.left == 4 ? std::to_string(content.at[0]) + "." + std::to_string(content.at[1]) + "." +
                                       std::to_string(content.at[2]) + "." + std::to_string(content.at[3])
                                 : "";
    // An unknown value type is still an answer: the request succeeds with an empty value text.
    default:
        *type = "OTHER";
        return "";
    }
}

// Walks the message in wire order and stops at the first mismatch. The outputs are written only
// after every check has passed, so QueryRequest can try one datagram after another without leaving
// stray texts.
int ParseResponse(const unsigned char* bytes, int length, int32_t requestId, const char* community, char* output1,
                  char* output2, char* output3)
{
    if (bytes == nullptr || length <= 0 || community == nullptr) {
        return 0;
    }
    Reader all{bytes, static_cast<size_t>(length)};
    Reader message{}, text{}, pdu{}, list{}, bind{}, name{}, value{};
    int32_t version = -1, id = 0, status = -1, index = -1;
    unsigned char valueTag = 0;
    // The order of these terms is the order of the bytes, as each read moves its reader on; they
    // cannot be rearranged. The length comparison must come before memcmp to keep it inside the
    // community field. Only the first variable is read, and a null value counts as no answer.
    if (!all.Expect(TagSequence, &message) || !ReadInteger(message, &version) || version != SnmpVersion1 ||
        !message.Expect(TagOctetString, &text) || text.left != std::strlen(community) ||
        std::memcmp(text.at, community, text.left) != 0 || !message.Expect(TagGetResponse, &pdu) ||
        !ReadInteger(pdu, &id) || id != requestId || !ReadInteger(pdu, &status) || status != 0 ||
        !ReadInteger(pdu, &index) || !pdu.Expect(TagSequence, &list) || !list.Expect(TagSequence, &bind) ||
        !bind.Expect(TagObjectId, &name) || !bind.Take(&valueTag, &value) || valueTag == TagNull) {
        return 0;
    }
    std::string type;
    std::string shown = ValueText(valueTag, value, &type);
    PutOutput(output1, ObjectIdText(name));
    PutOutput(output2, type);
    PutOutput(output3, shown);
    return 1;
}

bool IsLoopback(const sockaddr_in& address) { return (ntohl(address.sin_addr.s_addr) >> 24) == 127; }

// QueryOpen records its call before checking the arguments, so null texts are replaced here.
const char* Shown(const char* text) { return text != nullptr ? text : "(none)"; }

} // namespace

#include "DoubleControl.inc"

extern "C" {

__declspec(dllexport) int WINAPI QueryDoubleParseResponse(const unsigned char* bytes, int length, int32_t requestId,
                                                          const char* community, char* output1, char* output2,
                                                          char* output3)
{
    return ParseResponse(bytes, length, requestId, community, output1, output2, output3);
}

__declspec(dllexport) int WINAPI QueryDoubleEncodeRequest(const char* community, const char* item, int32_t requestId,
                                                          unsigned char* buffer, int size)
{
    std::string objectId;
    if (community == nullptr || item == nullptr || buffer == nullptr || !EncodeObjectId(item, &objectId)) {
        return 0;
    }
    std::string request = EncodeRequest(community, objectId, requestId);
    if (request.size() > static_cast<size_t>(size)) {
        return 0;
    }
    // The bytes may contain zeros and get no terminator, so the returned length is the caller's
    // only measure.
    std::memcpy(buffer, request.data(), request.size());
    return static_cast<int>(request.size());
}

// Takes effect at the next QueryOpen; links already open keep the port stored in their peer.
__declspec(dllexport) void WINAPI QueryDoubleSetPort(int32_t port) { PortOverride() = port; }

__declspec(dllexport) int32_t WINAPI QueryOpen(int32_t* handle, const char* address, const char* community,
                                               int32_t port)
{
    Kit().Record(L"QueryOpen(%hs,%hs,%d)", Shown(address), Shown(community), port);
    if (handle == nullptr || address == nullptr || community == nullptr || community[0] == 0 ||
        std::strlen(community) >= MaxCommunity) {
        return 0;
    }
    Link link;
    link.peer.sin_family = AF_INET;
    link.peer.sin_addr.s_addr = inet_addr(address);
    link.peer.sin_port = htons(static_cast<u_short>(PortOverride() != 0 ? PortOverride() : port));
    // Only the own machine is ever asked.
    if (address[0] == 0 || link.peer.sin_addr.s_addr == INADDR_NONE || !IsLoopback(link.peer)) {
        return 0;
    }
    WSADATA data;
    // Each successful WSAStartup needs its own WSACleanup: below when the socket fails, otherwise
    // in QueryClose.
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return 0;
    }
    link.socket = socket(AF_INET, SOCK_DGRAM, 0);
    if (link.socket == INVALID_SOCKET) {
        WSACleanup();
        return 0;
    }
    link.community = community;
    *handle = NextHandle()++;
    Links()[*handle] = link;
    return 1;
}

__declspec(dllexport) int32_t WINAPI QueryRequest(int32_t* handle, const char* const* items, int32_t count,
                                                  char* output1, char* output2, char* output3)
{
    Kit().Record(L"QueryRequest(%hs,%d)", items != nullptr && items[0] != nullptr ? items[0] : "(none)", count);
    if (handle == nullptr || items == nullptr || items[0] == nullptr || count != 1) {
        return 0;
    }
    auto found = Links().find(*handle);
    std::string objectId;
    if (found == Links().end() || !EncodeObjectId(items[0], &objectId)) {
        return 0;
    }
    Link& link = found->second;
    // The low 24 bits of the clock give ids from 0x01000000 to 0x01FFFFFF, which are positive and
    // encode in four bytes.
    int32_t requestId = 0x01000000 + static_cast<int32_t>(GetTickCount() & 0x00FFFFFF);
    std::string request = EncodeRequest(link.community, objectId, requestId);
    if (sendto(link.socket, request.data(), static_cast<int>(request.size()), 0,
               reinterpret_cast<const sockaddr*>(&link.peer), sizeof link.peer) != static_cast<int>(request.size())) {
        return 0;
    }
    // Set once before the loop, so unrelated datagrams cannot prolong the wait.
    DWORD deadline = GetTickCount() + QueryDoubleWaitMs;
    unsigned char answer[MaxMessage];
    for (;;) {
        DWORD now = GetTickCount();
        // The signed difference survives the tick counter's wrap: a deadline of 0x100 at time
        // 0xFFFFFF00 leaves 0x200, or 512 ms.
        if (static_cast<int32_t>(deadline - now) <= 0) {
            return 0; // no answer in time: a wrong community is not answered at all
        }
        fd_set readable;
        // select overwrites the set, so it is filled again on each round.
        FD_ZERO(&readable);
        FD_SET(link.socket, &readable);
        // Splits the remaining time into seconds and microseconds: 750 ms becomes 0 and 750000.
        timeval wait = {static_cast<long>((deadline - now) / 1000), static_cast<long>(((deadline - now) % 1000) * 1000)};
        if (select(0, &readable, nullptr, nullptr, &wait) <= 0) {
            return 0;
        }
        sockaddr_in from = {};
        int fromLength = sizeof from;
        int received = recvfrom(link.socket, reinterpret_cast<char*>(answer), MaxMessage, 0,
                                reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (received <= 0) {
            return 0;
        }
        // Answers of anyone but the peer, or to another request, are not ours.
        if (from.sin_addr.s_addr == link.peer.sin_addr.s_addr && from.sin_port == link.peer.sin_port &&
            ParseResponse(answer, received, requestId, link.community.c_str(), output1, output2, output3) != 0) {
            return 1;
        }
    }
}

__declspec(dllexport) int32_t WINAPI QueryClose(int32_t* handle)
{
    Kit().Record(L"QueryClose()");
    if (handle == nullptr) {
        return 0;
    }
    auto found = Links().find(*handle);
    if (found == Links().end()) {
        return 0;
    }
    // The socket closes while Winsock is still started, and the entry is erased last because found
    // refers to it. Clearing the handle makes a second close return 0.
    closesocket(found->second.socket);
    WSACleanup();
    Links().erase(found);
    *handle = 0;
    return 1;
}

} // extern "C"
