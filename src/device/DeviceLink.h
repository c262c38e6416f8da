#pragma once
// The link to a network printer through the driver's communication library: binds its entries,
// opens a link handle for one run of device queries and keeps a private copy of every table the
// library hands back (option lists, pair table, information block, status and level records,
// a device value).
//
// What the library hands back comes from an unauthenticated device: every count is bounded by
// the capacity of the copy (or by MaxDeviceRecords), the information block is copied no further
// than the size reported, and every text of a copy is terminated within its field. A table with
// a negative count or one over MaxDeviceRecords, and a block of no size, are refused: traced,
// left empty and not reported done.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "base/ObjectBase.h"
#include "base/ResultCodes.h"
#include "device/DeviceRecords.h"
#include "device/DeviceTexts.h"

class DeviceContext;
class PrinterUiContext;

class DeviceLink : public ObjectBase {
public:
    static constexpr size_t LibraryPathSize = 260;
    // A DNS name has at most 253 characters: the whole host name the settings keep fits.
    static constexpr size_t HostSize = 257;
    static constexpr size_t QueryTextSize = QueryTextMaxLength + 1;
    // More records than this in one table is not a printer's answer: the table is refused.
    static constexpr int32_t MaxDeviceRecords = 4096;

    explicit DeviceLink(DeviceContext* context);
    ~DeviceLink() override;

    // Binds the communication library beside the description file (path). The setting and the
    // port text are not used. 0 when every entry but the optional pair-table ones was found.
    Result InitDeviceLink(const wchar_t* descriptionPath, int settingA, const wchar_t* portText,
                          const wchar_t* queryText1, const wchar_t* queryText2);
    // Frees the library and forgets its entries; 0.
    Result FreeLinkLibrary();
    // ResultFailure for none or a host that does not fit (the link never talks to a cut name).
    Result SetLinkHost(const wchar_t* host);
    const wchar_t* GetLinkHost() const { return host_; }

    // Runs the queries of flags (DeviceQueryFlags); doneMask gets the bits of those that
    // succeeded. While a run is in progress a nested call answers 0 with an empty mask.
    Result RunDeviceQuery(uint16_t flags, uint16_t* doneMask);

    int AreNetworkExtrasShown() const { return 0; }
    PrinterUiContext* GetLinkContext() const;
    DeviceContext* GetLinkDeviceContext() const { return context_; }
    int IsLibraryBound() const { return module_ != nullptr ? 1 : 0; }

    // Option lists (array positions may be empty).
    int HasOptionLists() const { return optionListCount_ != 0 && optionLists_ != nullptr ? 1 : 0; }
    int GetOptionListCount() const { return optionListCount_; }
    Result FindOptionList(const wchar_t* name, DeviceOptionList** list) const;
    DeviceOptionList* GetOptionListAt(int index) const;
    // Pair table.
    int HasPairTable() const { return pairTable_.entries != nullptr ? 1 : 0; }
    Result GetPairTableRef(DevicePairTableRef** table);
    // Information block.
    int HasInfoBlock() const { return infoBlock_ != nullptr ? 1 : 0; }
    Result GetInfoBlock(DeviceInfoBlock** block) const;
    // Status and level records.
    int HasStatusTable() const { return statusCount_ > 0 && statusRecords_ != nullptr ? 1 : 0; }
    Result GetStatusTable(DeviceStatusRecord** records, int32_t* count) const;
    int HasLevelTable() const { return levelCount_ > 0 && levelRecords_ != nullptr ? 1 : 0; }
    Result GetLevelTable(DeviceLevelRecord** records, int32_t* count) const;
    int32_t GetDeviceValue() const { return deviceValue_; }

private:
    Result ChooseLibraryPath(const wchar_t* descriptionPath);
    void BindEntries();

    // One wrapper per entry: ResultFailure when the entry is missing, no link handle is open
    // or the entry fails.
    Result OpenLinkSession();
    Result CloseLinkSession();
    Result ConnectLink();
    Result DisconnectLink();
    Result BeginOptionQuery();
    Result EndOptionQuery();
    Result GetOptionListIds(DeviceOptionIdList** ids);
    Result FreeOptionListIds(DeviceOptionIdList** ids);
    Result GetOptionListRecord(int32_t listId, DeviceOptionList** record);
    Result FreeOptionListRecord(DeviceOptionList** record);
    Result GetPairTableRaw(DevicePairTableRef* table);
    Result FreePairTableRaw(DevicePairTableRef* table);
    Result BeginDeviceQuery();
    Result EndDeviceQuery();
    Result GetStatusRecordsRaw(DeviceStatusRecord** records, int32_t* count);
    Result FreeStatusRecordsRaw(DeviceStatusRecord** records);
    Result GetLevelRecordsRaw(DeviceLevelRecord** records, int32_t* count);
    Result FreeLevelRecordsRaw(DeviceLevelRecord** records);
    Result GetInfoBlockRaw(void** block, int32_t* size);
    Result FreeInfoBlockRaw(void** block);

    Result QueryOptionLists();
    Result QueryPairTable();
    Result QueryInfoBlock();
    Result QueryRecordTable(uint16_t kind);
    Result QueryDeviceValueNow();
    Result CopyOptionList(int position, const DeviceOptionList* record);

    void ReleaseOptionLists();
    void ReleasePairTable();
    void ReleaseInfoBlock();
    void ReleaseStatusRecords();
    void ReleaseLevelRecords();

    CommLibraryApi api_ = {};
    HMODULE module_ = nullptr;
    int32_t linkHandle_ = 0;
    bool linkOpen_ = false;
    wchar_t libraryPath_[LibraryPathSize] = {};
    wchar_t host_[HostSize] = {};
    wchar_t queryText1_[QueryTextSize] = {};
    wchar_t queryText2_[QueryTextSize] = {};
    int32_t deviceValue_ = 0;
    DeviceContext* context_;
    DeviceOptionList** optionLists_ = nullptr;
    int optionListCount_ = 0;
    DevicePairTableRef pairTable_ = {};
    DeviceInfoBlock* infoBlock_ = nullptr;
    DeviceStatusRecord* statusRecords_ = nullptr;
    int32_t statusCount_ = 0;
    DeviceLevelRecord* levelRecords_ = nullptr;
    int32_t levelCount_ = 0;
    int busy_ = 0;
};
