// How long a query spends reading the printer's description file, which it re-reads at every
// sheet opening. Without an argument three generated files are measured: one the size of the
// largest real descriptions, the same with many empty-option constraints (which the load
// expands), and one twice as large, whose time should be about twice the first. With a path,
// that file is measured instead. One line per file:
//
//   describe median_ms=41.20 mb_per_s=15.3 bytes=640123 features=85 constraints=9300 boxes=0
//
// Message boxes that a load raises are answered at once and counted (the boxes of one load), so
// the program never waits for anyone.

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GeneratedDescription.h"
#include "core/base/PtrList.h"
#include "description/DescriptionModel.h"
#include "model/SettingNode.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/NodeTypes.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

// The first word of each line names what was measured.
constexpr char LoadWord[] = "describe";
constexpr char EmptyOptionsWord[] = "describeempty";
constexpr char DoubleWord[] = "describe2x";

constexpr int MinimumRuns = 5;
constexpr int MaximumRuns = 25;
constexpr double EnoughMilliseconds = 4000.0; // after the minimum runs, stop once this much is spent
constexpr double BytesPerMegabyte = 1000.0 * 1000.0;
// Every feature's type code has this bit; groups' codes do not.
constexpr NodeTypeCode FeatureTypeBit = 0x10000;

struct LoadCounts {
    int features = 0;
    int options = 0;
    int constraints = 0;
};

class Stopwatch {
public:
    Stopwatch()
    {
        QueryPerformanceFrequency(&frequency_);
        QueryPerformanceCounter(&start_);
    }
    double ElapsedMilliseconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return 1000.0 * static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
    }

private:
    LARGE_INTEGER frequency_;
    LARGE_INTEGER start_;
};

void CountFeatures(PtrList* groups, LoadCounts* counts)
{
    if (groups == nullptr) return;
    PtrList features;
    for (ListPosition pos = groups->ListGetHeadPosition(); pos != nullptr;) {
        auto* group = groups->ListGetNextAs<SettingNode>(pos);
        if (group != nullptr) group->CollectByType(&features, CollectModeAnyBit, FeatureTypeBit);
    }
    counts->features = features.ListGetCount();
    for (ListPosition pos = features.ListGetHeadPosition(); pos != nullptr;) {
        auto* node = features.ListGetNextAs<SettingNode>(pos);
        if (IsOptionType(node->GetNodeType())) counts->options += static_cast<Feature*>(node)->GetOptionCount();
    }
}

// One load as a query makes it: a reader made for the feature model, the file read and parsed,
// and everything it built released again. counts, when given, receives what the load built.
Result RunLoad(FeatureModel& featureModel, const wchar_t* path, LoadCounts* counts)
{
    auto* description = new DescriptionModel(&featureModel);
    Result result = description->LoadDescription(path);
    if (counts != nullptr) {
        PtrList* groups = nullptr;
        PtrList* constraints = nullptr;
        description->GetDescriptionGroups(&groups);
        description->GetDescriptionConstraints(&constraints);
        CountFeatures(groups, counts);
        counts->constraints = constraints != nullptr ? constraints->ListGetCount() : 0;
    }
    delete description;
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

long long FileBytes(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Measures the file and prints its line; false when the file cannot be read or loaded.
bool MeasureFile(const char* word, const wchar_t* path, LoadCounts& counts)
{
    const long long bytes = FileBytes(path);
    if (bytes < 0) {
        std::fprintf(stderr, "%s: cannot read %ls\n", word, path);
        return false;
    }
    FeatureModel featureModel;
    DialogDriver boxes;
    // The first load warms the caches and the heap and tells what one load builds and shows.
    if (Failed(RunLoad(featureModel, path, &counts))) {
        std::fprintf(stderr, "%s: the load of %ls failed\n", word, path);
        return false;
    }
    const int boxCount = static_cast<int>(boxes.Boxes().size());

    std::vector<double> times;
    Stopwatch total;
    while (static_cast<int>(times.size()) < MaximumRuns &&
           (static_cast<int>(times.size()) < MinimumRuns || total.ElapsedMilliseconds() < EnoughMilliseconds)) {
        Stopwatch one;
        RunLoad(featureModel, path, nullptr);
        times.push_back(one.ElapsedMilliseconds());
    }
    const double median = Median(times);
    const double throughput = median > 0.0 ? (static_cast<double>(bytes) / BytesPerMegabyte) / (median / 1000.0) : 0.0;
    std::printf("%s median_ms=%.2f mb_per_s=%.1f bytes=%lld features=%d constraints=%d boxes=%d\n", word, median,
                throughput, bytes, counts.features, counts.constraints, boxCount);
    std::fflush(stdout);
    return true;
}

// A generated file that the reader does not read as meant would time the wrong work.
bool MeasureGenerated(const TempDir& folder, const char* word, const wchar_t* fileName, const DescriptionShape& shape)
{
    if (!folder.WriteFile(fileName, GenerateDescription(shape))) {
        std::fprintf(stderr, "%s: cannot write %ls\n", word, folder.File(fileName).c_str());
        return false;
    }
    LoadCounts counts;
    if (!MeasureFile(word, folder.File(fileName).c_str(), counts)) return false;
    if (counts.features != shape.features || counts.options != shape.features * shape.optionsPerFeature ||
        counts.constraints < shape.constraints) {
        std::fprintf(stderr, "%s: the load read %d features, %d options and %d constraints, not %d, %d and %d\n", word,
                     counts.features, counts.options, counts.constraints, shape.features,
                     shape.features * shape.optionsPerFeature, shape.constraints);
        return false;
    }
    return true;
}

bool MeasureGeneratedFiles()
{
    TempDir folder;
    DescriptionShape largest; // the defaults: as large as the largest real descriptions
    DescriptionShape emptyOptions = largest;
    // A quarter of the lines leave one option empty, one in a hundred both (each of those
    // stands for every pair of non-off options).
    emptyOptions.oneEmptyEvery = 4;
    emptyOptions.bothEmptyEvery = 100;
    DescriptionShape doubled = largest;
    doubled.features *= 2;
    doubled.constraints *= 2;

    bool ok = MeasureGenerated(folder, LoadWord, L"bench.ppd", largest);
    ok = MeasureGenerated(folder, EmptyOptionsWord, L"empty.ppd", emptyOptions) && ok;
    ok = MeasureGenerated(folder, DoubleWord, L"double.ppd", doubled) && ok;
    return ok;
}

} // namespace

int main()
{
    // A fault in a load must end the run, not wait at a system error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    LoadCounts counts;
    bool ok = argv != nullptr && argc > 1 ? MeasureFile(LoadWord, argv[1], counts) : MeasureGeneratedFiles();
    if (argv != nullptr) LocalFree(argv);
    return ok ? 0 : 1;
}
