// The SNMP version 1 messages of the sample driver's libraries (see SnmpCodec.h).

#include "SnmpCodec.h"

#include <cstring>

namespace snmp {

namespace {

constexpr int SnmpVersion1 = 0;
constexpr int MaxSubIds = 32;

void PutLength(std::string& out, size_t length)
{
    if (length < 0x80) {
        out += static_cast<char>(length);
    } else if (length < 0x100) {
        out += static_cast<char>(0x81);
        out += static_cast<char>(length);
    } else {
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

// A view of bytes that never reads past its end.
struct Reader {
    const unsigned char* at;
    size_t left;

    bool Take(unsigned char* tag, Reader* content)
    {
        if (left < 2) {
            return false;
        }
        *tag = at[0];
        size_t length = at[1];
        size_t header = 2;
        if (length & 0x80) {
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
        if (length > left - header) {
            return false;
        }
        content->at = at + header;
        content->left = length;
        at += header + length;
        left -= header + length;
        return true;
    }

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
    int32_t result = (content.at[0] & 0x80) ? -1 : 0;
    for (size_t i = 0; i < content.left; ++i) {
        result = static_cast<int32_t>((static_cast<uint32_t>(result) << 8) | content.at[i]);
    }
    *value = result;
    return true;
}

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

void ReadValue(unsigned char tag, Reader content, Variable* variable)
{
    variable->tag = tag;
    switch (tag) {
    case TagOctetString:
        variable->type = "OCTET STRING";
        variable->text.assign(reinterpret_cast<const char*>(content.at), content.left);
        return;
    case TagObjectId:
        variable->type = "OBJECT IDENTIFIER";
        variable->text = ObjectIdText(content);
        return;
    case TagInteger:
    case TagCounter:
    case TagGauge:
    case TagTimeTicks: {
        variable->type = tag == TagInteger ? "INTEGER" : "NUMBER";
        if (content.left == 0 || content.left > 5) {
            return; // not a number this library reads
        }
        int64_t number = tag == TagInteger && (content.at[0] & 0x80) != 0 ? -1 : 0;
        for (size_t i = 0; i < content.left; ++i) {
            number = static_cast<int64_t>((static_cast<uint64_t>(number) << 8) | content.at[i]);
        }
        variable->isNumber = true;
        variable->number = number;
        variable->text = std::to_string(number);
        return;
    }
    case TagIpAddress:
        variable->type = "IpAddress";
        if (content.left == 4) {
            variable->text = std::to_string(content.at[0]) + "." + std::to_string(content.at[1]) + "." +
                             std::to_string(content.at[2]) + "." + std::to_string(content.at[3]);
        }
        return;
    default:
        variable->type = "OTHER";
        return;
    }
}

} // namespace

bool EncodeObjectId(const char* dotted, std::string* out)
{
    unsigned long ids[MaxSubIds];
    int count = 0;
    const char* c = dotted;
    while (*c != 0) {
        if (count == MaxSubIds || *c < '0' || *c > '9') {
            return false;
        }
        unsigned long id = 0;
        while (*c >= '0' && *c <= '9') {
            id = id * 10 + static_cast<unsigned long>(*c - '0');
            if (id > 0x0FFFFFFF) {
                return false;
            }
            ++c;
        }
        ids[count++] = id;
        if (*c == '.') {
            ++c;
            if (*c == 0) {
                return false;
            }
        } else if (*c != 0) {
            return false;
        }
    }
    if (count < 2 || ids[0] > 2 || ids[1] >= 40) {
        return false;
    }
    std::string content(1, static_cast<char>(ids[0] * 40 + ids[1]));
    for (int i = 2; i < count; ++i) {
        char groups[5];
        int n = 0;
        unsigned long id = ids[i];
        do {
            groups[n++] = static_cast<char>(id & 0x7F);
            id >>= 7;
        } while (id != 0);
        while (n > 0) {
            --n;
            content += static_cast<char>(groups[n] | (n > 0 ? 0x80 : 0));
        }
    }
    *out = Element(TagObjectId, content);
    return true;
}

bool EncodeGetRequest(const std::string& community, const std::vector<std::string>& items, int32_t requestId,
                      std::string* out)
{
    std::string binds;
    for (const std::string& item : items) {
        std::string objectId;
        if (!EncodeObjectId(item.c_str(), &objectId)) {
            return false;
        }
        binds += Element(TagSequence, objectId + Element(TagNull, ""));
    }
    std::string pdu = Integer(requestId) + Integer(0) + Integer(0) + Element(TagSequence, binds);
    *out = Element(TagSequence, Integer(SnmpVersion1) + Element(TagOctetString, community) + Element(TagGetRequest, pdu));
    return true;
}

bool DecodeGetResponse(const unsigned char* bytes, size_t length, int32_t requestId, const std::string& community,
                       std::vector<Variable>* variables, int32_t* errorStatus)
{
    variables->clear();
    if (errorStatus != nullptr) {
        *errorStatus = 0;
    }
    if (bytes == nullptr || length == 0) {
        return false;
    }
    Reader all{bytes, length};
    Reader message{}, text{}, pdu{}, list{};
    int32_t version = -1, id = 0, status = -1, index = -1;
    if (!all.Expect(TagSequence, &message) || !ReadInteger(message, &version) || version != SnmpVersion1 ||
        !message.Expect(TagOctetString, &text) || text.left != community.size() ||
        std::memcmp(text.at, community.data(), text.left) != 0 || !message.Expect(TagGetResponse, &pdu) ||
        !ReadInteger(pdu, &id) || id != requestId || !ReadInteger(pdu, &status)) {
        return false;
    }
    if (status != 0) {
        if (errorStatus != nullptr) {
            *errorStatus = status;
        }
        return false;
    }
    if (!ReadInteger(pdu, &index) || !pdu.Expect(TagSequence, &list)) {
        return false;
    }
    while (list.left > 0) {
        Reader bind{}, name{}, value{};
        unsigned char valueTag = 0;
        if (!list.Expect(TagSequence, &bind) || !bind.Expect(TagObjectId, &name) || !bind.Take(&valueTag, &value) ||
            valueTag == TagNull) {
            variables->clear();
            return false;
        }
        Variable variable;
        variable.name = ObjectIdText(name);
        ReadValue(valueTag, value, &variable);
        variables->push_back(variable);
    }
    return !variables->empty();
}

} // namespace snmp
