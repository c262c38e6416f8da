#include "description/XmlOverlay.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/TraceLog.h"
#include "description/DescriptionKeywords.h"
#include "description/DescriptionModel.h"
#include "description/XmlAttribute.h"
#include "description/XmlElement.h"
#include "description/XmlNames.h"
#include "description/XmlReader.h"
#include "description/XmlText.h"
#include "description/OwnedAppend.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NameValueItem.h"
#include "model/OptionConstraint.h"
#include "model/SettingNode.h"

namespace {

// Names of a constraint keep at most 63 characters, like those of the keyword file.
constexpr size_t NameSize = 64;

// The value of the last attribute of that name (ignoring case), or none.
const wchar_t* LastAttribute(const XmlElement* element, const wchar_t* name)
{
    // Attribute names may repeat, so the search runs to the end and a later match overwrites an
    // earlier one: kind="a" kind="b" gives "b".
    const wchar_t* value = nullptr;
    const PtrList& attributes = element->Attributes();
    for (ListPosition pos = attributes.ListGetHeadPosition(); pos != nullptr;) {
        auto* attribute = static_cast<const XmlAttribute*>(attributes.ListGetNextConst(pos));
        if (TextEqualsNoCase(attribute->Name(), name)) value = attribute->Value();
    }
    return value;
}

// A missing attribute (null from LastAttribute) and an attribute with an empty value count the
// same.
bool IsEmptyText(const wchar_t* text) { return text == nullptr || text[0] == 0; }

// The first character data that is not a comment: a leading comment must not stand in for the
// names.
const wchar_t* FirstPlainText(const XmlElement* element)
{
    const PtrList& texts = element->Texts();
    for (ListPosition pos = texts.ListGetHeadPosition(); pos != nullptr;) {
        auto* text = static_cast<const XmlText*>(texts.ListGetNextConst(pos));
        // Texts after the first are not joined to it: "*A x <!-- c --> *B" yields only "*A x ",
        // which ParseXmlConstraint then drops for want of a second feature.
        if (!text->IsSpecial()) return text->Text();
    }
    return nullptr;
}

// A run of separators gives no empty word, so callers may look at the first character of each
// word. "*A  x", a line break and "*B" give three words. The text must not be null.
std::vector<std::wstring> CutWords(const wchar_t* text)
{
    std::vector<std::wstring> words;
    std::wstring word;
    for (const wchar_t* c = text; *c != 0; ++c) {
        if (wcschr(XmlNameSeparators, *c) == nullptr) {
            word.push_back(*c);
            continue;
        }
        if (!word.empty()) words.push_back(word);
        word.clear();
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

void DeleteItems(PtrList& list) { list.ListDeleteAll(); }

} // namespace

// The value items get a list on the heap because ApplyValueList hands the list itself to the
// model, not just its items.
XmlOverlay::XmlOverlay(DescriptionModel* model) : model_(model), values_(new PtrList) {}

XmlOverlay::~XmlOverlay()
{
    // Collected constraints that were applied belong to the model; the list holds only those
    // that never were.
    DeleteItems(constraints_);
    DeleteItems(controlKinds_);
    DeleteItems(removals_);
    // Null once the model has taken the list over; deleting it here as well would free it twice.
    if (values_ != nullptr) {
        DeleteItems(*values_);
        delete values_;
    }
}

Result XmlOverlay::ApplyXmlOverlay(const XmlParser& parser)
{
    TRACE_HERE();
    // Without a root there is nothing to collect, and the apply steps below then find empty lists.
    for (const XmlElement* root = parser.RootElement(); root != nullptr; root = root->NextSibling()) {
        for (const XmlElement* child = root->FirstChild(); child != nullptr; child = child->NextSibling())
            CollectXmlElement(child);
    }
    // Without a model the collected records simply wait for the destructor.
    if (model_ == nullptr) return ResultOk;
    ApplyConstraints();
    ApplyControlKinds();
    ApplyValueList();
    ApplyRemovals();
    // The model's flag is only ever raised here; without a matching element it keeps the value it
    // had.
    if (flag_ == 1) model_->SetOverlayFlag(1);
    return ResultOk;
}

void XmlOverlay::CollectXmlElement(const XmlElement* element)
{
    const wchar_t* name = element->Name();
    if (name == nullptr) return;
    if (TextEqualsNoCase(name, XmlConstraintElement))
        ParseXmlConstraint(element);
    else if (TextEqualsNoCase(name, XmlControlKindElement))
        ParseXmlControlKind(element);
    else if (TextEqualsNoCase(name, XmlRemoveOptionElement))
        ParseXmlRemoveOption(element);
    else if (TextEqualsNoCase(name, XmlValueListElement))
        ParseXmlValueList(element);
    else if (TextEqualsNoCase(name, XmlFlagElement))
        ParseXmlFlag(element);
    // XmlIgnoredElement and every other name: nothing.
}

void XmlOverlay::ParseXmlConstraint(const XmlElement* element)
{
    const wchar_t* text = FirstPlainText(element);
    if (text == nullptr) return;
    std::vector<std::wstring> words = CutWords(text);
    if (words.size() < 2) return;
    size_t next = 1;
    std::wstring optionB;
    if (words[1][0] != L'*') optionB = words[next++];
    if (next >= words.size()) return;
    const std::wstring& featureA = words[next++];
    std::wstring optionA = next < words.size() ? words[next] : std::wstring();

    wchar_t names[4][NameSize];
    CopyText(names[0], NameSize, words[0].c_str());
    CopyText(names[1], NameSize, optionB.c_str());
    CopyText(names[2], NameSize, featureA.c_str());
    CopyText(names[3], NameSize, optionA.c_str());
    auto* record = OptionConstraint::NewOptionConstraint(names[0], names[1], names[2], names[3]);
    if (record == nullptr) throw std::bad_alloc();
    record->SetConstraintLinkFlag(0);
    record->SetConstraintResolvable(1);
    const PtrList& attributes = element->Attributes();
    for (ListPosition pos = attributes.ListGetHeadPosition(); pos != nullptr;) {
        auto* attribute = static_cast<const XmlAttribute*>(attributes.ListGetNextConst(pos));
        if (!TextEqualsNoCase(attribute->Name(), XmlKindAttribute)) continue;
        if (TextEqualsNoCase(attribute->Value(), XmlLinkWord)) record->SetConstraintLinkFlag(1);
        if (TextEqualsNoCase(attribute->Value(), XmlNoResolveWord)) record->SetConstraintResolvable(0);
    }
    AppendOwned(constraints_, record);
}

void XmlOverlay::ParseXmlControlKind(const XmlElement* element)
{
    const wchar_t* feature = LastAttribute(element, XmlNameAttribute);
    const wchar_t* kind = LastAttribute(element, XmlKindAttribute);
    // The kind word itself is not checked until ApplyControlKinds, which ignores those it does not
    // know.
    if (IsEmptyText(feature) || IsEmptyText(kind)) return;
    AppendOwned(controlKinds_, new NameValueItem(feature, kind));
}

void XmlOverlay::ParseXmlRemoveOption(const XmlElement* element)
{
    const wchar_t* feature = LastAttribute(element, XmlNameAttribute);
    const wchar_t* option = LastAttribute(element, XmlOptionAttribute);
    if (IsEmptyText(feature) || IsEmptyText(option)) return;
    AppendOwned(removals_, new NameValueItem(feature, option));
}

void XmlOverlay::ParseXmlValueList(const XmlElement* element)
{
    // The list is gone after a run that handed it to the model, so later value elements are passed
    // over.
    if (values_ == nullptr) return;
    const PtrList& attributes = element->Attributes();
    for (ListPosition pos = attributes.ListGetHeadPosition(); pos != nullptr;) {
        auto* attribute = static_cast<const XmlAttribute*>(attributes.ListGetNextConst(pos));
        // Each name attribute makes an item of its own, all under ValueItemName: name="*Duplex"
        // name="*PageSize" gives two items.
        if (TextEqualsNoCase(attribute->Name(), XmlNameAttribute))
            AppendOwned(*values_, new NameValueItem(ValueItemName, attribute->Value()));
    }
}

void XmlOverlay::ParseXmlFlag(const XmlElement* element)
{
    const wchar_t* flag = LastAttribute(element, XmlFlagAttribute);
    // Nothing sets flag_ back to 0, so one element with OnWord is enough, whatever other overlay
    // elements say.
    if (flag != nullptr && TextEqualsNoCase(flag, OnWord)) flag_ = 1;
}

OptionConstraint* XmlOverlay::FindEqualConstraint(PtrList* list, const OptionConstraint& record, ListPosition* position)
{
    // Cleared first, so that a caller never sees an old position after a failed search.
    if (position != nullptr) *position = nullptr;
    if (list == nullptr) return nullptr;
    for (ListPosition pos = list->ListGetHeadPosition(); pos != nullptr;) {
        // Reading the record moves pos on to the next one, but the caller needs the position of
        // the match itself to remove it.
        ListPosition at = pos;
        auto* other = list->ListGetNextAs<OptionConstraint>(pos);
        if (other != nullptr && other->ConstraintNamesEqual(record)) {
            if (position != nullptr) *position = at;
            return other;
        }
    }
    return nullptr;
}

// The last collected ends up first, before every constraint of the keyword file.
void XmlOverlay::ApplyConstraints()
{
    PtrList* list = nullptr;
    (void)model_->GetDescriptionConstraints(&list);
    // The records then stay in constraints_ and are deleted with the overlay.
    if (list == nullptr) return;
    // Taking from the head and adding at the head turns the order round: A and B collected before
    // keyword record K end as B, A, K.
    while (constraints_.ListGetCount() > 0) {
        auto* record = static_cast<OptionConstraint*>(constraints_.ListRemoveHead());
        ListPosition position = nullptr;
        // The search also meets overlay records moved in earlier rounds, so of two elements with
        // the same four names the later one, with its flags, takes the place of the earlier.
        OptionConstraint* replaced = FindEqualConstraint(list, *record, &position);
        if (replaced != nullptr) {
            // Nothing refers to a keyword record before resolution, so it goes at once.
            list->ListRemoveAt(position);
            delete replaced;
        }
        list->ListAddHead(record);
    }
}

void XmlOverlay::ApplyControlKinds()
{
    for (ListPosition pos = controlKinds_.ListGetHeadPosition(); pos != nullptr;) {
        auto* item = controlKinds_.ListGetNextAs<NameValueItem>(pos);
        SettingNode* node = model_->FindFeatureInGroups(item->Name());
        // An unknown feature costs only its own item; the rest are still applied.
        if (node == nullptr) continue;
        if (TextEqualsNoCase(item->Value(), ComboBoxClassName))
            node->AppendNodeTag(ComboTag);
        else if (TextEqualsNoCase(item->Value(), XmlRadioWord))
            node->AppendNodeTag(RadioTag);
        else if (TextEqualsNoCase(item->Value(), XmlThirdWord))
            node->AppendNodeTag(ThirdElementTag);
    }
}

void XmlOverlay::ApplyValueList()
{
    // An empty list is not handed over, so the model's value items stay as they are when the
    // description names none.
    if (values_ == nullptr || values_->ListGetCount() == 0) return;
    model_->SetValueItems(values_);
    // From here on the list is the model's; the null keeps the destructor and later collecting
    // away from it.
    values_ = nullptr;
}

void XmlOverlay::ApplyRemovals()
{
    for (ListPosition pos = removals_.ListGetHeadPosition(); pos != nullptr;) {
        auto* item = removals_.ListGetNextAs<NameValueItem>(pos);
        // The search answers a general SettingNode, but only a Feature has options. The cast gives
        // null both for a node of another type and for a name that was not found.
        auto* feature = dynamic_cast<Feature*>(model_->FindFeatureInGroups(item->Name()));
        if (feature == nullptr) continue;
        OptionItem* option = feature->FindOption(item->Value());
        // The default option is never removed: if A5 is the default of *PageSize, an element that
        // removes A5 has no effect.
        if (option == nullptr || option == feature->GetDefaultOption()) continue;
        feature->RemoveOptionByName(item->Value());
    }
}
