#include <sstream>

#include "DescriptionFixture.h"
#include "description/DescriptionTree.h"
#include "description/NamedNumber.h"
#include "description/RangeEntry.h"
#include "description/SectionTableReader.h"
#include "description/TreeElement.h"
#include "description/TreePair.h"
#include "description/TreeProperty.h"
#include "model/NameValueItem.h"

namespace {

template <class T, class F>
void ForEach(const PtrList* list, F f)
{
    if (list == nullptr) return;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;)
        f(static_cast<const T*>(list->ListGetNextConst(pos)));
}

const wchar_t* Or(const wchar_t* text) { return text ? text : L"(none)"; }

void DumpPairs(std::wostringstream& out, const PtrList& pairs, const wchar_t* indent)
{
    ForEach<TreePair>(&pairs, [&](const TreePair* pair) {
        out << indent << L"pair " << Or(pair->GetPairKey()) << L"=" << Or(pair->GetPairValue()) << L"\n";
    });
}

void DumpTree(std::wostringstream& out, const DescriptionTree* tree)
{
    if (tree == nullptr) return;
    ForEach<TreeElement>(&tree->GetTreeElements(), [&](const TreeElement* element) {
        out << L"element " << element->GetElementName() << L" kind " << element->GetElementValueKind() << L"\n";
        ForEach<TreeProperty>(&element->GetElementProperties(), [&](const TreeProperty* property) {
            out << L"  property " << property->GetPropertyText() << L"\n";
            DumpPairs(out, property->GetPropertyPairs(), L"    ");
        });
        DumpPairs(out, element->GetElementPairs(), L"  ");
    });
}

void DumpTable(std::wostringstream& out, const SectionTableReader* table)
{
    if (table == nullptr) return;
    out << L"table state " << table->GetTableState() << L" rows " << table->GetRowCounter() << L"\n";
    ForEach<NamedNumber>(&table->GetTableEntries(), [&](const NamedNumber* entry) {
        out << L"  entry " << entry->GetEntryName() << L" " << entry->GetEntryNumber() << L":";
        for (int i = 0; i < entry->GetValueCount(); ++i) out << L" " << entry->GetValue(i);
        out << L"\n";
    });
    ForEach<RangeEntry>(&table->GetTableRanges(), [&](const RangeEntry* range) {
        out << L"  range [" << range->GetRangeSection() << L"] " << range->GetRangeName() << L" "
            << range->GetRangeFirst() << L".." << range->GetRangeSecond() << L"\n";
    });
}

} // namespace

std::wstring DumpDescription(const DescriptionModel& model)
{
    std::wostringstream out;
    out << L"model \"" << model.GetDescriptionModelName() << L"\" switch " << model.GetModelNameSwitch() << L"\n";
    out << L"second name \"" << model.GetSecondModelName() << L"\"\n";
    out << L"keyword switch " << model.GetKeywordSwitchFlag() << L"\n";
    ForEach<NameValueItem>(model.GetDescriptionAttributes(), [&](const NameValueItem* item) {
        out << L"attribute " << item->Name() << L"=" << item->Value() << L"\n";
    });
    ForEach<NameValueItem>(model.GetDescriptionValueItems(), [&](const NameValueItem* item) {
        out << L"value " << item->Name() << L"=" << item->Value() << L"\n";
    });
    DumpTree(out, model.GetDescriptionTree());
    DumpTable(out, model.GetSectionTableReader());
    return out.str();
}
