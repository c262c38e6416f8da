#pragma once
// Adjusts what the keyword file produced from the XML description: constraints (with the link
// and no-resolve flags the keyword syntax lacks), the control kind of features, removed options,
// the value items and the model's overlay flag. Only the root's direct children are read, by
// name ignoring case:
//
//   <description>
//     <constraint kind="link">*InputSlot Envelope *MediaType</constraint>
//     <control name="*Duplex" kind="ComboBox"/>
//     <remove name="*PageSize" option="A5"/>
//     <values name="*Duplex" name="*PageSize"/>
//     <overlay flag="True"/>
//   </description>
//
// Missing attributes, texts, features or options make an element have no effect; an incomplete
// document applies whatever elements were built.

#include "base/PtrList.h"
#include "base/ResultCodes.h"

class DescriptionModel;
class OptionConstraint;
class XmlElement;
class XmlParser;

// Cuts a constraint text into its names; line breaks and tabs end a name like a blank.
inline constexpr wchar_t XmlNameSeparators[] = L" \t\r\n";

class XmlOverlay {
public:
    explicit XmlOverlay(DescriptionModel* model);
    virtual ~XmlOverlay();
    XmlOverlay(const XmlOverlay&) = delete;
    XmlOverlay& operator=(const XmlOverlay&) = delete;

    // Collects from the parser's document, then applies to the model; answers 0.
    Result ApplyXmlOverlay(const XmlParser& parser);

    // The first record of the list with the same four names (exactly), and its position.
    static OptionConstraint* FindEqualConstraint(PtrList* list, const OptionConstraint& record, ListPosition* position);

private:
    void CollectXmlElement(const XmlElement* element);
    void ParseXmlConstraint(const XmlElement* element);
    void ParseXmlControlKind(const XmlElement* element);
    void ParseXmlRemoveOption(const XmlElement* element);
    void ParseXmlValueList(const XmlElement* element);
    void ParseXmlFlag(const XmlElement* element);

    void ApplyConstraints();
    void ApplyControlKinds();
    void ApplyValueList();
    void ApplyRemovals();

    PtrList constraints_;
    PtrList controlKinds_;
    DescriptionModel* model_;
    PtrList removals_;
    PtrList* values_;
    int flag_ = 0;
};
