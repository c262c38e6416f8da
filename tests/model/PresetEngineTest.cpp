/*
 * Follows a preset comment through the registry store and the engine library in both directions. A
 * real EngineModule loads the sample driver's double, which records its calls, and a
 * PresetEngineLink joins it to the list selectors that the store saves and loads.
 */
#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "PresetTestSupport.h"
#include "common/DoubleClient.h"
#include "base/EntryPointNames.h"
#include "model/PresetEngineLink.h"
#include "model/RegistryStore.h"
#include "model/RegistryTestSupport.h"
#include "support/DialogDriver.h"

namespace {

// Comments go to the driver's engine library with the preset's key and come back from it.
TEST(PresetEngine, CommentsReachAndComeFromTheEngineLibrary)
{
    SamplePrinterEnvironment::Install();
    // Presets left by an earlier run would be loaded along with this one, so the keys go both
    // before and after the test.
    RemoveUserKeys(SamplePrinterName);
    DialogDriver driver;
    HostDoubleReset();
    FakeBindingOwner owner;
    HostCallbacks host;
    // The owner needs both pointers set before the callbacks are initialised with it and the
    // module is loaded.
    owner.host = &host;
    EngineModule engine{0, 0, &owner};
    owner.engine = &engine;
    host.InitHostCallbacks(&owner, GetModuleHandleW(nullptr), HostDoubleCookie());
    DoubleClient double_{DriverFile(L"sample.ext")};
    ASSERT_EQ(engine.LoadEngineModule(L"P", 1), ResultOk);
    PresetEngineLink link(&engine);

    PresetTreeFixture f;
    RegistryStore store;
    ASSERT_EQ(store.OpenRegistryStore(SamplePrinterName, nullptr), ResultOk);
    ListSelector selector(f.main);
    selector.engine = &link;
    auto* preset = new Preset(L"Office", 0, 1, 1, 0);
    preset->AddPresetEntry(L"*PageSize", 1, 0);
    preset->SetPresetComment(L"kept by the engine");
    selector.AddPresetToSelector(preset, 0);
    ASSERT_EQ(store.SaveAllPresets(&selector), ResultOk);
    EXPECT_NE(double_.Calls().back().find(L",key,kept by the engine)"), std::wstring::npos) << double_.Calls().back();

    // Differs from the saved comment on purpose: finding this text proves that the comment came
    // from the engine.
    double_.SetText(EngineLoadPresetEntryName, nullptr, L"from the engine");
    ListSelector loaded(f.main);
    loaded.engine = &link;
    ASSERT_EQ(store.LoadAllPresets(&loaded), ResultOk);
    ASSERT_NE(loaded.Find(L"Office"), nullptr);
    EXPECT_STREQ(loaded.Find(L"Office")->GetPresetComment(), L"from the engine");
    EXPECT_EQ(double_.Calls().back().rfind(L"EngineLoadPreset(", 0), 0u) << double_.Calls().back();
    RemoveUserKeys(SamplePrinterName);
}

} // namespace
