#pragma once
// The exports the driver's customisation library may call (it finds them by name through the
// library's module, handed to it at initialisation). One list serves the library's export
// table, the customisation library's lookups and the tests, so the three cannot drift apart.
// Every export uses the Windows API calling convention.

// Features, options and constraints.
#define EXTENSION_API_FEATURE_EXPORTS(X) \
    X(ApiFindFeature)                    \
    X(ApiGetFeatureLabel)                \
    X(ApiGetOptionCount)                 \
    X(ApiSelectOptionByIndex)            \
    X(ApiGetCurrentOption)               \
    X(ApiGetDefaultOption)               \
    X(ApiSetDefaultOption)               \
    X(ApiFindActiveConstraint)           \
    X(ApiSelectOption)                   \
    X(ApiGetNodeValue)                   \
    X(ApiGetDefaultValue)                \
    X(ApiSetDefaultValue)                \
    X(ApiSetFeatureValue)                \
    X(ApiSetFeatureValueUnchecked)       \
    X(ApiAddOption)                      \
    X(ApiGetOptionAt)                    \
    X(ApiGetOptionName)                  \
    X(ApiGetOptionLabel)                 \
    X(ApiGetOptionValue)                 \
    X(ApiGetFeatureText)                 \
    X(ApiSetFeatureText)                 \
    X(ApiAddFeature)                     \
    X(ApiPullFeatureFromHost)            \
    X(ApiPushFeatureToHost)              \
    X(ApiBindFeatureView)                \
    X(ApiFindOptionConstraint)           \
    X(ApiSetConstraintResolvable)

// Attributes, pages and elements; the context; host settings and the device link; reserved.
#define EXTENSION_API_PAGE_EXPORTS(X) \
    X(ApiGetAttributeText)            \
    X(ApiPageInitDialog)              \
    X(ApiFindElementFeature)          \
    X(ApiGetElementContext)           \
    X(ApiValidateElement)             \
    X(ApiGetElementUserData)          \
    X(ApiSetElementUserData)          \
    X(ApiGetNotifyCode)               \
    X(ApiPageNotify)                  \
    X(ApiGetPrinterName)              \
    X(ApiGetComponentFilePath)        \
    X(ApiGetUserValue)                \
    X(ApiSetUserValue)                \
    X(ApiGetContextSettingA)          \
    X(ApiGetContextSettingB)          \
    X(ApiGetContextSettingC)          \
    X(ApiSettingsEvent)               \
    X(ApiGetMeasureUnits)             \
    X(ApiSetMeasureUnits)             \
    X(ApiGetLocaleMeasureSystem)      \
    X(ApiHasHelpFile)                 \
    X(ApiShowHelpTopic)               \
    X(ApiCallEngineEntry22)           \
    X(ApiCallEngineEntry23)           \
    X(ApiCheckPointer)                \
    X(ApiGetHostSettings)             \
    X(ApiGetDeviceLink)               \
    X(ApiSetHostOptionFlag)           \
    X(ApiGetHostOptionFlag)           \
    X(ApiIsHostNameResolvable)        \
    X(ApiSetHostName)                 \
    X(ApiGetHostName)                 \
    X(ApiHasHostName)                 \
    X(ApiSetLinkHost)                 \
    X(ApiRunDeviceQuery)              \
    X(ApiReservedEntry1)              \
    X(ApiReservedEntry2)              \
    X(ApiReservedEntry3)              \
    X(ApiReservedEntry4)              \
    X(ApiReservedEntry5)              \
    X(ApiReservedEntry6)              \
    X(ApiReservedEntry7)              \
    X(ApiReservedEntry8)              \
    X(ApiReservedEntry9)

#define EXTENSION_API_EXPORTS(X) EXTENSION_API_FEATURE_EXPORTS(X) EXTENSION_API_PAGE_EXPORTS(X)

// ApiFindFeature -> ApiFindFeatureExportName[] = "ApiFindFeature" (GetProcAddress takes narrow names).
#define EXTENSION_API_EXPORT_NAME(name) inline constexpr char name##ExportName[] = #name;
EXTENSION_API_EXPORTS(EXTENSION_API_EXPORT_NAME)
#undef EXTENSION_API_EXPORT_NAME

// The caller's buffer for a name or label holds this many characters, terminator included.
inline constexpr int ApiNameBufferSize = 64;

// ApiSettingsEvent kinds.
inline constexpr int ApiSettingsEventChanged = 1;
inline constexpr int ApiSettingsEventApply = 2;
