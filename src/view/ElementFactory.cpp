/*
 * Chooses the kind of element that shows a setting node and creates it. GetFeatureElementType
 * tries a panel from the page services first, then the node's type and option count, which tags
 * can override for option nodes. CreateFeatureElement turns the resulting code into an object and
 * looks a panel up again, so both calls need the same container and node. Nothing is cached
 * between calls, and a missing context or missing services simply mean that no panel is found.
 */
#include "view/ElementFactory.h"

#include <new>

#include "base/Assert.h"
#include "base/CoreTexts.h"
#include "model/Feature.h"
#include "model/ModelNames.h"
#include "model/NodeTypes.h"
#include "model/SettingNode.h"
#include "view/CheckBoxElement.h"
#include "view/ComboBoxElement.h"
#include "view/NumberFieldElement.h"
#include "view/PageServices.h"
#include "view/PanelElement.h"
#include "view/RadioGroupElement.h"
#include "view/SeparatorElement.h"
#include "view/TextFieldElement.h"
#include "view/UiContainer.h"
#include "view/ViewContext.h"

namespace {

// With exactly this many options a list becomes a check box or a radio group; any other count, 0
// and 1 included, gives a combo box.
constexpr int TwoOptions = 2;
// A radio tag asks for buttons only while they fit: more options keep the node type's choice.
constexpr int MostRadioOptions = 10;
// The count sits in the low 16 bits of the combined value: 0x30002 yields 2 options.
constexpr int32_t OptionCountMask = 0xFFFF;

// Null when the container, its context or the services are missing; the lookups then report
// nothing found.
PageServices* ServicesOf(UiContainer* container)
{
    ViewContext* context = container != nullptr ? container->GetElementMainObject() : nullptr;
    return context != nullptr ? context->GetPageServices() : nullptr;
}

// The second lookup key for panels. A container without a node gives the empty text rather than
// null.
const wchar_t* ContainerName(UiContainer* container)
{
    SettingNode* node = container != nullptr ? container->GetElementFeature() : nullptr;
    return node != nullptr ? node->GetNodeName() : EmptyText;
}

int OptionCount(SettingNode* node)
{
    // The test must stay in front of the cast: static_cast checks nothing at run time, and only
    // option and value nodes are treated as a Feature here. Other nodes count as having no
    // options.
    if (!IsOptionType(node->GetNodeType()) && !IsValueType(node->GetNodeType())) return 0;
    return static_cast<Feature*>(node)->GetTypeAndOptionCount() & OptionCountMask;
}

// Node types without a case give ElementTypeNone, for which CreateFeatureElement returns null.
ElementTypeCode TypeFromNode(SettingNode* node, int options)
{
    switch (node->GetNodeType()) {
    case NodeTypeListA: return options == TwoOptions ? ElementTypeCheckBox : ElementTypeComboBox;
    case NodeTypePickOne: return options == TwoOptions ? ElementTypeRadioGroup : ElementTypeComboBox;
    case NodeTypeText: return ElementTypeTextField;
    case NodeTypeEngineNumber: return ElementTypeNumberField;
    case NodeTypeStatic: return ElementTypeSeparator;
    default: return ElementTypeNone;
    }
}

} // namespace

// Fills the record step by step, so after a return of 0 it may be partly set; use it only after a
// return of 1.
int GetFeaturePanel(UiContainer* container, SettingNode* feature, FeaturePanel* out)
{
    if (!CHECK_ARG(feature != nullptr) || !CHECK_ARG(out != nullptr)) return 0;
    *out = FeaturePanel{};
    PageServices* services = ServicesOf(container);
    if (services == nullptr) return 0;
    const wchar_t* second = ContainerName(container);
    if (Failed(services->LookUpResourceId(feature->GetNodeName(), second, &out->templateId, &out->module))) return 0;
    out->procedure = services->LookUpPanelProcedure(feature->GetNodeName(), second);
    if (out->procedure == nullptr) return 0;
    (void)services->GetFeatureValue16(feature->GetNodeName(), second, &out->extra);
    // The extra value is optional, as its lookup result is ignored; a template id of 0 or a null
    // module still rejects the panel.
    return out->templateId != 0 && out->module != nullptr ? 1 : 0;
}

// Does the complete lookup and drops the record, so it answers yes only when template, module and
// procedure are all there.
int HasFeaturePanel(UiContainer* container, SettingNode* feature)
{
    FeaturePanel panel;
    return GetFeaturePanel(container, feature, &panel);
}

uint16_t GetFeatureResourceId(UiContainer* container, SettingNode* node)
{
    PageServices* services = ServicesOf(container);
    if (services == nullptr || node == nullptr) return 0;
    // The second key here is the name of the node's parent, whereas GetFeaturePanel uses the name
    // of the container's node; the two can differ for the same node.
    SettingNode* parent = node->GetNodeParent();
    uint16_t id = 0;
    HMODULE module = nullptr;
    if (Failed(services->LookUpResourceId(node->GetNodeName(), parent != nullptr ? parent->GetNodeName() : EmptyText,
                                          &id, &module)))
        return 0;
    return id;
}

ElementTypeCode GetFeatureElementType(UiContainer* container, SettingNode* feature)
{
    if (!CHECK_ARG(feature != nullptr)) return ElementTypeNone;
    // Comes first, so a panel wins over tags and also serves node types that have no element of
    // their own.
    if (HasFeaturePanel(container, feature) != 0) return ElementTypePanel;
    int options = OptionCount(feature);
    ElementTypeCode type = TypeFromNode(feature, options);
    // The tags choose how a list of options is shown: a text, a number or a static line keeps
    // the one element that can show it.
    if (!IsOptionType(feature->GetNodeType())) return type;
    // Tested before the radio tag, so a node carrying both gets a combo box.
    if (feature->NodeHasTag(ComboTag)) return ElementTypeComboBox;
    // With 10 options the radio tag is followed; with 11 it is ignored and the type found above is
    // returned.
    if (feature->NodeHasTag(RadioTag) && options <= MostRadioOptions) return ElementTypeRadioGroup;
    return type;
}

// Returns null for bad arguments, a type without an element, a panel that is no longer found and a
// failed allocation alike, so the caller has to test the result.
UiElement* CreateFeatureElement(ElementTypeCode code, UiContainer* container, SettingNode* feature)
{
    if (!CHECK_ARG(container != nullptr) || !CHECK_ARG(feature != nullptr)) return nullptr;
    HWND host = container->GetContentWindow();
    ViewContext* context = container->GetElementMainObject();
    switch (code) {
    case ElementTypePanel: {
        FeaturePanel panel;
        // The type code carries no template or procedure, so they are fetched again here.
        if (GetFeaturePanel(container, feature, &panel) == 0) return nullptr;
        return new (std::nothrow) PanelElement(host, context, feature, panel.templateId, panel.module, panel.procedure,
                                               panel.extra, container);
    }
    case ElementTypeComboBox:
        return new (std::nothrow) ComboBoxElement(host, context, feature, container);
    case ElementTypeRadioGroup:
        return new (std::nothrow) RadioGroupElement(host, context, feature, container);
    case ElementTypeCheckBox:
        return new (std::nothrow) CheckBoxElement(host, context, feature, container);
    case ElementTypeSeparator:
        return new (std::nothrow) SeparatorElement(host, context, feature, container);
    case ElementTypeTextField:
        return new (std::nothrow) TextFieldElement(host, context, feature, container);
    case ElementTypeNumberField:
        return new (std::nothrow) NumberFieldElement(host, context, feature, container);
    default:
        return nullptr;
    }
}
