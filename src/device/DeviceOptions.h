#pragma once
// The options the device reports as installed: the information block the device link holds is
// turned, slot by slot, into feature selections, so that what the printer has appears selected.
// Every selection is a user change (constraint check and conflict handling included) of an
// option the feature has, found by name; names the model does not hold change nothing.

#include "base/ResultCodes.h"

class DeviceContext;
class DeviceExtensions;
class DeviceLink;
class UiElement;

// Features found below the element's bound node.
Result ApplyDeviceOptions(UiElement* element);
// Features found in the whole model.
Result ApplyDeviceOptionsToMainPage(DeviceContext* context);
// The customisation library's own translation of every slot: 0 when it translates (whatever it
// answered), ResultFailure when it does not or something it needs is missing.
Result ReadDeviceOptionLists(DeviceLink* link, DeviceExtensions* modules);
