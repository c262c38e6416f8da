// How long a query spends loading the settings model from the printer's description file,
// which it re-reads at every sheet opening. Without an argument three generated files are
// written to the folder bench-files beside this program (they stay there, so that other tools
// can read the same files) and measured, each in a process of its own so that its memory peak
// is its own: one the size of the largest real descriptions, the same with many empty-option
// constraints (which the load expands), and one twice as large, whose time should be about
// twice the first. With the path of a description file (".ppd": the model asks the host for
// the base name and puts that extension on it), that file is measured instead. Two lines per
// file: the load, and a user's selection of the option that most constraints are registered at
// (with its constraint check) on the loaded model:
//
//   load median_ms=11.20 mb_per_s=57.1 bytes=640123 features=85 constraints=9300 boxes=0 requery_ms=12.10 release_ms=0.90 peak_mb=12.5 process_mb=20.1
//
// median_ms is a load into a model that holds nothing yet (reading, post-processing, the XML
// description, the host's values), as the peer times its open without the close; requery_ms a
// load into the model that the load before filled, as every later query of a context pays it
// (the release of the old tree included), and release_ms the release of a loaded model alone.
// peak_mb is the peak of the process's private memory above what it held before the first
// load, so what the loads cost; process_mb the whole process's peak.
//   select median_us=3.10 constraints=212 feature=*Feat012 option=Opt07
//
// After the generated files, one more line tells how the load scales (see MeasureScaling).
//
// This program is the host: it links the host double and exports its entries, as the tests
// do. Message boxes that a load raises are answered at once and counted (the boxes of one
// load), so the program never waits for anyone.

#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchMeasures.h"
#include "GeneratedDescription.h"
#include "base/BoundedText.h"
#include "base/PtrList.h"
#include "description/DescriptionLoader.h"
#include "host/HostDouble.h"
#include "model/Feature.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/NodeTypes.h"
#include "model/OptionItem.h"
#include "model/SelectionFlags.h"
#include "model/SettingNode.h"
#include "support/DialogDriver.h"
#include "support/FallbackTextContext.h"

namespace {

// The first word of each line names what was measured.
constexpr char LoadWord[] = "load";
constexpr char EmptyOptionsWord[] = "loadempty";
constexpr char DoubleWord[] = "load2x";
constexpr char SelectWord[] = "select";
constexpr char ScaleWord[] = "scale";
// Loads of each file in the scaling measure, the two files in turn.
constexpr int ScalingRounds = 15;
constexpr wchar_t DescriptionExtension[] = L".ppd";
constexpr wchar_t GeneratedFolderName[] = L"bench-files";
// The child process measures the generated file of the word after this switch.
constexpr wchar_t GeneratedSwitch[] = L"--generated";

constexpr int MinimumRuns = 5;
constexpr int MaximumRuns = 25;
constexpr double EnoughMilliseconds = 4000.0; // after the minimum runs, stop once this much is spent
constexpr double BytesPerMegabyte = 1000.0 * 1000.0;
constexpr double BytesPerMebibyte = 1024.0 * 1024.0;
// Selections of the timed option and of another one alternate; this many of each.
constexpr int SelectRounds = 2000;
constexpr double MicrosecondsPerMillisecond = 1000.0;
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

// The host forgets what the last load asked of it; the description file stays the one to
// measure. It keeps no record of the calls, as a real host keeps none: the load's time is the
// library's, not that of the double's log.
void ResetHost(const wchar_t* path)
{
    HostDoubleReset();
    HostDoubleKeepCalls(FALSE);
    HostDoubleSetBaseFileName(path);
}

long long FileBytes(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The process's private memory (what its heaps and buffers commit), now and at its peak. A
// load's cost is its peak above what the process held before its first load: the program and
// the platform's libraries hold their own share before any load.
double PrivateMegabytes(bool peak)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1.0;
    return static_cast<double>(peak ? counters.PeakPagefileUsage : counters.PagefileUsage) / BytesPerMebibyte;
}

// The option with the most constraints registered at it: choosing it checks them all.
OptionItem* MostConstrainedOption(FeatureModel& model, Feature** feature)
{
    PtrList* groups = model.GetModelGroupList();
    PtrList features;
    for (ListPosition pos = groups != nullptr ? groups->ListGetHeadPosition() : nullptr; pos != nullptr;) {
        auto* group = groups->ListGetNextAs<SettingNode>(pos);
        if (group != nullptr) group->CollectByType(&features, CollectModeAnyBit, FeatureTypeBit);
    }
    OptionItem* best = nullptr;
    int bestCount = 0;
    for (ListPosition pos = features.ListGetHeadPosition(); pos != nullptr;) {
        auto* candidate = dynamic_cast<Feature*>(features.ListGetNextAs<SettingNode>(pos));
        PtrList* options = candidate != nullptr ? candidate->GetOptionList() : nullptr;
        for (ListPosition at = options != nullptr ? options->ListGetHeadPosition() : nullptr; at != nullptr;) {
            auto* option = options->ListGetNextAs<OptionItem>(at);
            PtrList* constraints = option != nullptr ? option->GetOptionConstraints() : nullptr;
            int count = constraints != nullptr ? constraints->ListGetCount() : 0;
            if (count <= bestCount) continue;
            best = option;
            bestCount = count;
            *feature = candidate;
        }
    }
    return best;
}

// A user's change to the most constrained option and back, timed for the change only. No
// constraint is violated while every other feature keeps its default, so the check walks them all.
void MeasureSelection(FeatureModel& model)
{
    Feature* feature = nullptr;
    OptionItem* option = MostConstrainedOption(model, &feature);
    if (option == nullptr || feature->GetOptionList() == nullptr) return;
    ListPosition target = feature->GetOptionList()->ListFind(option);
    ListPosition other = feature->GetOptionList()->ListGetHeadPosition();
    if (other == target) other = feature->GetOptionList()->ListGetTailPosition();
    std::vector<double> times;
    for (int round = 0; round < SelectRounds; ++round) {
        (void)feature->SelectOption(other, SelectUserChange | SelectNoUndo);
        Stopwatch one;
        (void)feature->SelectOption(target, SelectUserChange | SelectNoUndo);
        times.push_back(one.ElapsedMilliseconds() * MicrosecondsPerMillisecond);
    }
    std::printf("%s median_us=%.2f constraints=%d feature=%ls option=%ls\n", SelectWord, Median(times),
                option->GetOptionConstraints()->ListGetCount(), feature->GetNodeName(), option->GetOptionName());
    std::fflush(stdout);
}

// One load of the file into a new model, timed from the load's start to its end; the model's
// release afterwards is timed on its own. Below zero when the model cannot bind the host.
double TimeFreshLoad(const wchar_t* path, ModelContext* context, double* releaseMilliseconds)
{
    DescriptionLoader loader;
    auto model = std::make_unique<FeatureModel>();
    model->SetDescriptionReader(&loader);
    ResetHost(path);
    if (Failed(model->InitFeatureModel(GetModuleHandleW(nullptr), HostDoubleCookie(), 0, 0, context,
                                       ReducedModeSettingA, nullptr)))
        return -1.0;
    Stopwatch load;
    (void)model->LoadFeatureModel();
    const double loadMilliseconds = load.ElapsedMilliseconds();
    Stopwatch release;
    model.reset();
    *releaseMilliseconds = release.ElapsedMilliseconds();
    return loadMilliseconds;
}

// Measures the file and prints its lines; false when the file cannot be read or loaded. The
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
    FallbackTextContext context;
    const double before = PrivateMegabytes(false);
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

    // Fresh loads and loads over the last one alternate, so that both see the same moments of
    // the machine.
    std::vector<double> loads;
    std::vector<double> requeries;
    std::vector<double> releases;
    Stopwatch total;
    while (static_cast<int>(loads.size()) < MaximumRuns &&
           (static_cast<int>(loads.size()) < MinimumRuns || total.ElapsedMilliseconds() < EnoughMilliseconds)) {
        double release = 0.0;
        const double load = TimeFreshLoad(path, &context, &release);
        if (load < 0.0) {
            std::fprintf(stderr, "%s: a fresh model cannot bind this program's host entries\n", word);
            return false;
        }
        loads.push_back(load);
        releases.push_back(release);
        ResetHost(path);
        Stopwatch one;
        model.LoadFeatureModel();
        requeries.push_back(one.ElapsedMilliseconds());
    }
    const double median = Median(loads);
    const double throughput = median > 0.0 ? (static_cast<double>(bytes) / BytesPerMegabyte) / (median / 1000.0) : 0.0;
    std::printf("%s median_ms=%.2f mb_per_s=%.1f bytes=%lld features=%d constraints=%d boxes=%d requery_ms=%.2f "
                "release_ms=%.2f peak_mb=%.1f process_mb=%.1f\n",
                word, median, throughput, bytes, counts.features, counts.constraints, boxCount, Median(requeries),
                Median(releases), PrivateMegabytes(true) - before, PrivateMegabytes(true));
    std::fflush(stdout);
    ResetHost(path);
    MeasureSelection(model);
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

struct GeneratedFile {
    const char* word;
    const wchar_t* fileName;
    DescriptionShape shape;
};

std::vector<GeneratedFile> GeneratedFiles()
{
    DescriptionShape largest; // the defaults: as large as the largest real descriptions
    DescriptionShape emptyOptions = largest;
    // A quarter of the lines leave one option empty, one in a hundred both (each of those
    // stands for every pair of non-off options).
    emptyOptions.oneEmptyEvery = 4;
    emptyOptions.bothEmptyEvery = 100;
    DescriptionShape doubled = largest;
    doubled.features *= 2;
    doubled.constraints *= 2;
    return {{LoadWord, L"bench.ppd", largest},
            {EmptyOptionsWord, L"empty.ppd", emptyOptions},
            {DoubleWord, L"double.ppd", doubled}};
}

std::wstring GeneratedFolder() { return ProgramFolder() + L"\\" + GeneratedFolderName; }

std::wstring GeneratedPath(const GeneratedFile& file) { return GeneratedFolder() + L"\\" + file.fileName; }

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(handle);
    return ok && written == bytes.size();
}

// A generated file that the load does not read as meant would time the wrong work.
bool MeasureGenerated(const GeneratedFile& file)
{
    DescriptionLoader loader;
    FeatureModel model;
    model.SetDescriptionReader(&loader);
    LoadCounts counts;
    if (!MeasureFile(file.word, GeneratedPath(file).c_str(), model, counts)) return false;
    if (!HasGeneratedFeatures(model, file.shape) || counts.constraints < file.shape.constraints) {
        std::fprintf(stderr, "%s: the load did not read the %d features of %d options and %d constraints written\n",
                     file.word, file.shape.features, file.shape.optionsPerFeature, file.shape.constraints);
        return false;
    }
    return true;
}

bool MeasureGeneratedWord(const wchar_t* word)
{
    for (const GeneratedFile& file : GeneratedFiles()) {
        std::wstring fileWord(file.word, file.word + std::strlen(file.word));
        if (fileWord == word) return MeasureGenerated(file);
    }
    std::fprintf(stderr, "no generated file is measured as %ls\n", word);
    return false;
}

// Runs this program once more on the generated file of the word; true when that run succeeded.
bool RunChild(const GeneratedFile& file)
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(program) + L"\" " + GeneratedSwitch + L" ";
    command.append(file.word, file.word + std::strlen(file.word));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "%s: cannot start the measuring process\n", file.word);
        return false;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

// The cost of the twice as large file against the largest: both loaded in turn in this one
// process, so that both see the same moments of the machine (whose speed changes by half
// within a minute here), and the ratio of the two medians printed:
//   scale load2x_per_load=2.04 rounds=15
bool MeasureScaling()
{
    const GeneratedFile* single = nullptr;
    const GeneratedFile* doubled = nullptr;
    static const std::vector<GeneratedFile> files = GeneratedFiles();
    for (const GeneratedFile& file : files) {
        if (std::strcmp(file.word, LoadWord) == 0) single = &file;
        if (std::strcmp(file.word, DoubleWord) == 0) doubled = &file;
    }
    if (single == nullptr || doubled == nullptr) return false;
    DialogDriver boxes;
    FallbackTextContext context;
    const std::wstring singlePath = GeneratedPath(*single);
    const std::wstring doubledPath = GeneratedPath(*doubled);
    std::vector<double> singleTimes;
    std::vector<double> doubledTimes;
    double release = 0.0;
    // One load of each first: the heap and the caches take their shape.
    if (TimeFreshLoad(singlePath.c_str(), &context, &release) < 0.0 ||
        TimeFreshLoad(doubledPath.c_str(), &context, &release) < 0.0)
        return false;
    for (int round = 0; round < ScalingRounds; ++round) {
        singleTimes.push_back(TimeFreshLoad(singlePath.c_str(), &context, &release));
        doubledTimes.push_back(TimeFreshLoad(doubledPath.c_str(), &context, &release));
    }
    const double singleMedian = Median(singleTimes);
    std::printf("%s %s_per_%s=%.2f rounds=%d\n", ScaleWord, DoubleWord, LoadWord,
                singleMedian > 0.0 ? Median(doubledTimes) / singleMedian : 0.0, ScalingRounds);
    std::fflush(stdout);
    return true;
}

bool MeasureGeneratedFiles()
{
    CreateDirectoryW(GeneratedFolder().c_str(), nullptr);
    bool ok = true;
    for (const GeneratedFile& file : GeneratedFiles()) {
        if (!WriteBytes(GeneratedPath(file), GenerateDescription(file.shape))) {
            std::fprintf(stderr, "%s: cannot write %ls\n", file.word, GeneratedPath(file).c_str());
            return false;
        }
    }
    for (const GeneratedFile& file : GeneratedFiles()) ok = RunChild(file) && ok;
    return MeasureScaling() && ok;
}

} // namespace

int main()
{
    // A fault in a load must end the run, not wait at a system error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool ok = false;
    if (argv != nullptr && argc > 2 && TextEquals(argv[1], GeneratedSwitch)) {
        ok = MeasureGeneratedWord(argv[2]);
    } else if (argv != nullptr && argc > 1) {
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
