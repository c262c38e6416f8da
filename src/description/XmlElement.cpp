#include "description/XmlElement.h"

#include "base/Assert.h"
#include "base/CoreTexts.h"
#include "description/XmlAttribute.h"
#include "description/XmlHeapText.h"
#include "description/XmlText.h"

// Children and siblings are deleted in a loop, not by recursion: a description with thousands
// of sibling elements (or deep nesting) must not use up the stack. The elements below and after
// this one form a binary tree (first child, next sibling); rotating each first child up into the
// sibling chain flattens it, so every element is unlinked before it is deleted.
XmlElement::~XmlElement()
{
    XmlElement* pending[] = {firstChild_, nextSibling_};
    for (XmlElement* top : pending) {
        while (top != nullptr) {
            XmlElement* child = top->firstChild_;
            if (child != nullptr) {
                top->firstChild_ = child->nextSibling_;
                child->nextSibling_ = top;
                top = child;
                continue;
            }
            XmlElement* next = top->nextSibling_;
            top->nextSibling_ = nullptr;
            top->lastChild_ = nullptr;
            delete top;
            top = next;
        }
    }
    FreeHeapText(name_);
    attributes_.ListDeleteAll();
    texts_.ListDeleteAll();
}

const wchar_t* XmlElement::Name() const { return name_ != nullptr ? name_ : EmptyText; }

bool XmlElement::SetName(const wchar_t* name)
{
    FreeHeapText(name_);
    name_ = CopyHeapText(name);
    return name_ != nullptr;
}

bool XmlElement::AddAttribute(XmlAttribute* attribute)
{
    if (!CHECK_ARG(attribute != nullptr))
        return false;
    if (attributes_.ListAddTail(attribute) != nullptr)
        return true;
    delete attribute;
    return false;
}

bool XmlElement::AddText(XmlText* text)
{
    if (!CHECK_ARG(text != nullptr))
        return false;
    if (texts_.ListAddTail(text) != nullptr)
        return true;
    delete text;
    return false;
}

void XmlElement::AddChild(XmlElement* child)
{
    if (!CHECK_ARG(child != nullptr && child != this))
        return;
    if (lastChild_ == nullptr) {
        firstChild_ = child;
    } else {
        lastChild_->nextSibling_ = child;
    }
    // The child may bring siblings of its own: they follow it.
    XmlElement* last = child;
    while (last->nextSibling_ != nullptr)
        last = last->nextSibling_;
    lastChild_ = last;
}
