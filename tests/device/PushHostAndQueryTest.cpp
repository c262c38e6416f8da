/*
 * Checks that pushing the stored host to the device link and querying it returns the flag of the
 * table asked for, with the link left on the stored host.
 */
#include "device/PushHostAndQuery.h"

#include <gtest/gtest.h>

#include <string>

#include "ContextFixture.h"
#include "device/DeviceLink.h"
#include "device/DeviceRecords.h"
#include "pages/SettingsDialogServices.h"

namespace {

class PushHostAndQueryTest : public ContextFixture {};

// The host stored for the printer is where the query goes, whatever the link pointed at before.
TEST_F(PushHostAndQueryTest, TheStoredHostIsQueriedForTheAskedTable)
{
    ASSERT_NE(Create(L"FILE:", 1, 0), nullptr);
    WriteDeviceValues(L"127.0.0.1", 1, 0, 0);
    SettingsDialogServices* services = context_;
    ASSERT_EQ(context_->GetDeviceLink()->SetLinkHost(L"elsewhere"), ResultOk);

    // The asked table decides the answer: 1 brings the option lists, 0 the pair table.
    int32_t lists = PushHostAndQuery(services, 1);
    EXPECT_STREQ(context_->GetDeviceLink()->GetLinkHost(), L"127.0.0.1");
    EXPECT_EQ(lists, QueryOptionLists) << "only the option lists were asked for, and they came";
    EXPECT_EQ(PushHostAndQuery(services, 0), QueryPairTable);

    // The form that takes the services answers a null with ResultFailure, the form that takes link
    // and settings with 0.
    EXPECT_EQ(PushHostAndQuery(static_cast<SettingsDialogServices*>(nullptr), 1), ResultFailure);
    EXPECT_EQ(PushHostAndQuery(nullptr, context_->GetHostSettings(), 1), 0);
    EXPECT_EQ(PushHostAndQuery(context_->GetDeviceLink(), nullptr, 1), 0);
}

} // namespace
