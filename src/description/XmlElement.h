#pragma once
// An element of the XML description: name, attributes and texts in document order, its first
// child and its next sibling. Deleting an element deletes its children and every sibling after
// it.

#include "base/ObjectBase.h"
#include "base/PtrList.h"

class XmlAttribute;
class XmlText;

class XmlElement : public ObjectBase {
public:
    XmlElement() = default;
    ~XmlElement() override;

    const wchar_t* Name() const;
    // Lists of XmlAttribute and of XmlText (comments among them as XmlSpecialText).
    PtrList& Attributes() { return attributes_; }
    PtrList& Texts() { return texts_; }
    const PtrList& Attributes() const { return attributes_; }
    const PtrList& Texts() const { return texts_; }
    XmlElement* FirstChild() const { return firstChild_; }
    XmlElement* NextSibling() const { return nextSibling_; }

    // Keeps a copy of the name; false when memory ran out.
    bool SetName(const wchar_t* name);
    // Each takes over the item; on failure the item is deleted and false answered.
    bool AddAttribute(XmlAttribute* attribute);
    bool AddText(XmlText* text);
    // Appends at the end of the children.
    void AddChild(XmlElement* child);

private:
    wchar_t* name_ = nullptr;
    PtrList attributes_;
    PtrList texts_;
    XmlElement* nextSibling_ = nullptr;
    XmlElement* firstChild_ = nullptr;
    // The end of the children, so that appending stays constant-time however many there are.
    XmlElement* lastChild_ = nullptr;
};
