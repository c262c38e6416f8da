#pragma once
// The whole model a load built, as lines: groups, features, options, the constraints registered
// at each option, links, the model's constraint list and the name index with its answers. Two
// loads that built the same model give the same lines.

#include <cstdint>
#include <string>

class FeatureModel;

// Counts and fingerprints the lines of a dump (FNV-1a over the characters); keeps the text
// only when asked, since the dump of an expanded file runs to hundreds of thousands of lines.
class DumpSink {
public:
    explicit DumpSink(bool keepText) : keepText_(keepText) {}
    void Line(const std::wstring& line)
    {
        for (wchar_t c : line) Mix(static_cast<uint32_t>(c));
        Mix(L'\n');
        ++lines_;
        if (keepText_) text_ += line + L"\n";
    }
    uint64_t Hash() const { return hash_; }
    int Lines() const { return lines_; }
    const std::wstring& Text() const { return text_; }

private:
    void Mix(uint32_t c)
    {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    bool keepText_;
    uint64_t hash_ = 1469598103934665603ull;
    int lines_ = 0;
    std::wstring text_;
};

void DumpModel(DumpSink& sink, FeatureModel& model);
