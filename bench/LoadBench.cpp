// How long a query spends loading the settings model from the printer's description file,
// which it re-reads at every sheet opening. Without an argument three generated files are
// measured: one the size of the largest real descriptions, the same with many empty-option
// constraints (which the load expands), and one twice as large, whose time should be about
// twice the first. With the path of a description file (".ppd": the model asks the host for
// the base name and puts that extension on it), that file is measured instead. One line per
// file:
//
//   load median_ms=41.20 mb_per_s=15.3 bytes=640123 features=85 constraints=9300 boxes=0
//
// This program is the host: it links the host double and exports its entries, as the tests
// do. Message boxes that a load raises are answered at once and counted (the boxes of one
// load), so the program never waits for anyone.

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "GeneratedDescription.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "description/DescriptionLoader.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "support/DialogDriver.h"
#include "support/TempDir.h"

namespace {

// The first word of each line names what was measured.
constexpr char LoadWord[] = "load";
constexpr char EmptyOptionsWord[] = "loadempty";
constexpr char DoubleWord[] = "load2x";
constexpr wchar_t DescriptionExtension[] = L".ppd";

constexpr int MinimumRuns = 5;
constexpr int MaximumRuns = 25;
constexpr double EnoughMilliseconds = 4000.0; // after the minimum runs, stop once this much is spent
constexpr double BytesPerMegabyte = 1000.0 * 1000.0;
// Every feature's type code has this bit; groups' codes do not.
constexpr NodeTypeCode FeatureTypeBit = 0x10000;

struct LoadCounts {
    int features = 0; // the built-in features of groups with built-in names included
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

// The printer UI context as far as a load needs one: no page is open, texts are the fallbacks.
class BenchContext : public ModelContext {
public:
    void NotifyFeatureChanged(SettingNode*, int) override {}
    void SetCommandGate(int) override {}
    HWND GetActivePageWindow() override { return nullptr; }
    void LoadResString(int, wchar_t* buffer, size_t size, const wchar_t* fallback) override
    {
        CopyText(buffer, size, fallback);
    }
};

void CountLoad(FeatureModel& model, LoadCounts* counts)
{
    PtrList* groups = model.GetModelGroupList();
    PtrList features;
    for (ListPosition pos = groups != nullptr ? groups->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        auto* group = groups->ListGetNextAs<SettingNode>(pos);
        if (group != nullptr) group->CollectByType(&features, CollectModeAnyBit, FeatureTypeBit);
    }
    counts->features = features.ListGetCount();
    PtrList* constraints = model.GetModelConstraints();
    counts->constraints = constraints != nullptr ? constraints->ListGetCount() : 0;
}

// The host forgets what the last load asked of it, so its record of calls does not grow from
// load to load; the description file stays the one to measure.
void ResetHost(const wchar_t* path)
{
    HostDoubleReset();
    HostDoubleSetBaseFileName(path);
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

// Measures the file and prints its line; false when the file cannot be read or loaded. The
// model stays loaded for the caller to check.
bool MeasureFile(const char* word, const wchar_t* path, FeatureModel& model, LoadCounts& counts)
{
    const long long bytes = FileBytes(path);
    const size_t length = TextLength(path);
    const size_t extensionLength = TextLength(DescriptionExtension);
    if (bytes < 0 || length <= extensionLength ||
        !TextEqualsNoCase(path + length - extensionLength, DescriptionExtension)) {
        std::fprintf(stderr, "%s: cannot read %ls as a description file (%ls)\n", word, path, DescriptionExtension);
        return false;
    }
    DialogDriver boxes;
    BenchContext context;
    ResetHost(path);
    if (Failed(model.InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, &context,
                                      ReducedModeSettingA, nullptr))) {
        std::fprintf(stderr, "%s: the model cannot bind this program's host entries\n", word);
        return false;
    }
    // The first load warms the caches and the heap and tells what one load builds and shows.
    if (Failed(model.LoadFeatureModel())) {
        std::fprintf(stderr, "%s: the load of %ls failed\n", word, path);
        return false;
    }
    CountLoad(model, &counts);
    const int boxCount = static_cast<int>(boxes.Boxes().size());

    // Each load also releases what the one before built, as a query does.
    std::vector<double> times;
    Stopwatch total;
    while (static_cast<int>(times.size()) < MaximumRuns &&
           (static_cast<int>(times.size()) < MinimumRuns || total.ElapsedMilliseconds() < EnoughMilliseconds)) {
        ResetHost(path);
        Stopwatch one;
        model.LoadFeatureModel();
        times.push_back(one.ElapsedMilliseconds());
    }
    const double median = Median(times);
    const double throughput = median > 0.0 ? (static_cast<double>(bytes) / BytesPerMegabyte) / (median / 1000.0) : 0.0;
    std::printf("%s median_ms=%.2f mb_per_s=%.1f bytes=%lld features=%d constraints=%d boxes=%d\n", word, median,
                throughput, bytes, counts.features, counts.constraints, boxCount);
    std::fflush(stdout);
    return true;
}

// Every generated feature, found through the model's name index, with all its options.
bool HasGeneratedFeatures(FeatureModel& model, const DescriptionShape& shape)
{
    for (int index = 0; index < shape.features; ++index) {
        Feature* feature = model.FindFeature(GeneratedFeatureName(index).c_str());
        if (feature == nullptr || feature->GetOptionCount() != shape.optionsPerFeature) return false;
    }
    return true;
}

// A generated file that the load does not read as meant would time the wrong work.
bool MeasureGenerated(const TempDir& folder, const char* word, const wchar_t* fileName, const DescriptionShape& shape)
{
    if (!folder.WriteFile(fileName, GenerateDescription(shape))) {
        std::fprintf(stderr, "%s: cannot write %ls\n", word, folder.File(fileName).c_str());
        return false;
    }
    DescriptionLoader loader;
    FeatureModel model;
    model.SetDescriptionReader(&loader);
    LoadCounts counts;
    if (!MeasureFile(word, folder.File(fileName).c_str(), model, counts)) return false;
    if (!HasGeneratedFeatures(model, shape) || counts.constraints < shape.constraints) {
        std::fprintf(stderr, "%s: the load did not read the %d features of %d options and %d constraints written\n",
                     word, shape.features, shape.optionsPerFeature, shape.constraints);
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
    bool ok = false;
    if (argv != nullptr && argc > 1) {
        DescriptionLoader loader;
        FeatureModel model;
        model.SetDescriptionReader(&loader);
        LoadCounts counts;
        ok = MeasureFile(LoadWord, argv[1], model, counts);
    } else {
        ok = MeasureGeneratedFiles();
    }
    if (argv != nullptr) LocalFree(argv);
    return ok ? 0 : 1;
}
