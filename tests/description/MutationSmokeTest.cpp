// Any byte sequence must give a tree of what could be read: never a crash, a hang or unbounded
// memory (measured: nothing of a run of reads stays behind). Mutated copies of the sample (fixed seed, so a failure can be replayed) go through the
// reader one after another; the missing-group reports that a copy raises are counted.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "support/FailingAllocator.h"
#include "support/HeapUsage.h"

namespace {

constexpr unsigned MutationSeed = 20240611u;
constexpr int MutationCount = 3000;

std::string ReadSample()
{
    std::ifstream file("sample.ppd", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

std::string Mutate(const std::string& sample, std::mt19937& random)
{
    std::vector<std::string> lines = SplitLines(sample);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    int edits = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < edits && !lines.empty(); ++i) {
        std::string& line = lines[pick(lines.size())];
        switch (random() % 5) {
        case 0: // bytes flipped, also to zero and to high values
            for (int n = 0; n < 3 && !line.empty(); ++n) line[pick(line.size())] = static_cast<char>(random());
            break;
        case 1: // a line cut short
            line.resize(pick(line.size() + 1));
            break;
        case 2: // a line duplicated
            lines.insert(lines.begin() + static_cast<long>(pick(lines.size())), line);
            break;
        case 3: // two lines exchanged
            std::swap(line, lines[pick(lines.size())]);
            break;
        default: // a line dropped
            lines.erase(lines.begin() + static_cast<long>(pick(lines.size())));
            break;
        }
    }
    std::string text;
    for (const std::string& line : lines) text += line;
    if (random() % 8 == 0) text.resize(pick(text.size() + 1)); // the file ends early
    return text;
}

std::wstring Widen(const std::string& bytes)
{
    std::wstring text;
    for (char c : bytes) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

// Thousands of message boxes would only slow the run; they are counted instead.
void CountBox(void* context, const wchar_t*) { ++*static_cast<int*>(context); }

int ParseBytes(const std::wstring& text)
{
    int boxes = 0;
    TestDescription description;
    DescriptionModel& model = description.model;
    model.SetMissingGroupNotifier(CountBox, &boxes);
    ParseText(model, text);
    (void)DumpDescription(model);
    return boxes;
}

// What a run of reads leaves behind: blocks of the program's operator new and heap bytes. A
// first read sets up what the process keeps for good (the trace log, say) before the count.
struct MemoryInUse {
    MemoryInUse() : blocks(LiveAllocationCount()), bytes(HeapBytesInUse()) {}
    long blocks;
    size_t bytes;
};

// The heap may keep a little for itself (its own bookkeeping); a leak of one block per read
// would pass this bound many times over.
constexpr size_t HeapSlackBytes = 64 * 1024;

void ExpectNothingLeftSince(const MemoryInUse& before)
{
    MemoryInUse after;
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_LT(after.bytes, before.bytes + HeapSlackBytes) << before.bytes << " -> " << after.bytes;
}

TEST(MutationSmokeTest, MutatedSamplesAreReadWithoutHarm)
{
    std::string sample = ReadSample();
    ASSERT_FALSE(sample.empty());
    std::mt19937 random(MutationSeed);
    ParseBytes(Widen(sample));
    MemoryInUse before;
    int boxes = 0;
    for (int i = 0; i < MutationCount; ++i) boxes += ParseBytes(Widen(Mutate(sample, random)));
    // Some copies lose a group line, and their features are reported as missing it.
    EXPECT_GT(boxes, 0);
    ExpectNothingLeftSince(before);
}

TEST(MutationSmokeTest, HostileShapesAreReadWithoutHarm)
{
    std::wstring everyByte;
    for (int c = 1; c < 256; ++c) everyByte += static_cast<wchar_t>(c);
    std::wstring openBlocks;
    for (int i = 0; i < 2000; ++i) openBlocks += L"*%Feature: *F *%InGroup: group Main/x\n*OpenUI *F/F: PickOne\n";
    const std::wstring shapes[] = {
        L"",
        everyByte,
        std::wstring(1 << 20, L'x'),
        L"*%Table: " + std::wstring(200000, L'9'),
        openBlocks,
        L"*%Feature:",
        L"*%Feature: *F *%InGroup",
        L"*OpenGroup:",
        L"*%Text",
        L"*%Model:",
        L"*NickName: \"unterminated",
        L"*%TreePropertyPair:",
        L"<<<<<<<<<<<<>>>>>>>>",
    };
    ParseBytes(shapes[1]);
    MemoryInUse before;
    for (const std::wstring& shape : shapes) ParseBytes(shape);
    ExpectNothingLeftSince(before);
}

} // namespace
