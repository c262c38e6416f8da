/*
 * Implements the base node of the settings tree: a name, a label, optional tag words, an optional
 * key record and links to other features. A change travels outward from here: RefreshNode updates
 * the bound element and then runs the links, while NotifyNodeChanged reports to the model's
 * context. The Collect and Find methods test this node alone and add a pointer to it to the
 * caller's list. The node owns its tag, key record and link list, but borrows its parent, model
 * and bound element.
 */
#include "model/SettingNode.h"

#include <windows.h>

#include <new>

#include "base/Assert.h"
#include "base/BoundedText.h"
#include "base/NameCompare.h"
#include "model/BoundElement.h"
#include "model/FeatureLink.h"
#include "model/FeatureModel.h"
#include "model/ModelContext.h"
#include "model/ModelNames.h"
#include "model/NodeKeyRecord.h"

namespace {

// Answers null when memory runs out instead of throwing, so each caller chooses how to fail. The
// copy must be released with delete[].
wchar_t* CopyToHeap(const wchar_t* text)
{
    size_t size = TextLength(text) + 1;
    wchar_t* copy = new (std::nothrow) wchar_t[size];
    if (copy != nullptr) CopyText(copy, size, text);
    return copy;
}

} // namespace

SettingNode::SettingNode(const wchar_t* name, const wchar_t* label, NodeTypeCode type, const wchar_t* tag,
                         FeatureModel* model, SettingNode* parent, const NodeKeyRecord* key)
    : parent_(parent), model_(model), type_(type)
{
    CHECK_ARG(name != nullptr);
    CHECK_ARG(model != nullptr);
    CopyText(name_, NameSize, name);
    CopyText(label_, NameSize, label);
    // A node that lost its tag would silently leave its page or list: no memory for the tag fails
    // the node as a whole.
    if (tag != nullptr && (tag_ = CopyToHeap(tag)) == nullptr) throw std::bad_alloc();
    // A constructor that throws runs no destructor: what it made so far goes here.
    try {
        links_ = new PtrList(DefaultListBlockSize);
        // The node keeps its own copy, so the caller's record may go away after construction.
        if (key != nullptr) key_ = new NodeKeyRecord(*key);
    } catch (...) {
        DeleteOwned(links_);
        delete[] tag_;
        throw;
    }
}

SettingNode::~SettingNode()
{
    // The links are removed while the list still exists. Parent, model and bound element are not
    // touched, as the node does not own them.
    if (links_ != nullptr) links_->ListDeleteAll();
    DeleteOwned(links_);
    delete[] tag_;
    tag_ = nullptr;
    DeleteOwned(key_);
}

// Stores nothing at this level: for a preset that is not null it simply answers ResultOk, so a
// plain node does not stop a save. The same holds for SaveToPreset.
Result SettingNode::SaveNamedValueToPreset(Preset* preset, const wchar_t*, const wchar_t*)
{
    return CHECK_ARG(preset != nullptr) ? ResultOk : ResultFailure;
}

Result SettingNode::SaveToPreset(Preset* preset) { return CHECK_ARG(preset != nullptr) ? ResultOk : ResultFailure; }

Result SettingNode::SetNodeName(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr)) return ResultFailure;
    CopyText(name_, NameSize, name);
    return ResultOk;
}

Result SettingNode::SetNodeLabel(const wchar_t* label)
{
    if (!CHECK_ARG(label != nullptr)) return ResultFailure;
    CopyText(label_, NameSize, label);
    return ResultOk;
}

Result SettingNode::SetNodeTag(const wchar_t* tag)
{
    if (!CHECK_ARG(tag != nullptr)) return ResultFailure;
    // The copy is made before the old tag is freed. Without memory the old tag therefore stays,
    // and a tag text that points into the present one is still readable.
    wchar_t* copy = CopyToHeap(tag);
    if (copy == nullptr) return ResultFailure;
    delete[] tag_;
    tag_ = copy;
    return ResultOk;
}

Result SettingNode::SetNodeParent(SettingNode* parent)
{
    // Null is refused, so this can move a node to another parent but cannot leave it without one;
    // the constructor does accept null.
    if (!CHECK_ARG(parent != nullptr)) return ResultFailure;
    parent_ = parent;
    return ResultOk;
}

// Null means that the node has no key record, so the result must be tested before use.
const wchar_t* SettingNode::GetNodeKeyValue() const { return key_ != nullptr ? key_->GetSecondText() : nullptr; }

// A node without a model answers 0, which cannot be told from a setting that is 0.
int SettingNode::GetNodeSettingB() const { return model_ != nullptr ? model_->GetModelSettingB() : 0; }

int SettingNode::GetNodeSettingC() const { return model_ != nullptr ? model_->GetModelSettingC() : 0; }

Result SettingNode::AppendNodeTag(const wchar_t* text)
{
    if (!CHECK_ARG(text != nullptr)) return ResultFailure;
    // The first tag is stored without a separator, so the tag does not begin with one.
    if (tag_ == nullptr) return SetNodeTag(text);
    size_t size = TextLength(tag_) + TextLength(TagSeparatorText) + TextLength(text) + 1;
    wchar_t* joined = new (std::nothrow) wchar_t[size];
    if (joined == nullptr) return ResultFailure;
    CopyText(joined, size, tag_);
    AppendText(joined, size, TagSeparatorText);
    AppendText(joined, size, text);
    // Freed only after both texts are joined, because text may point into the old tag. A failed
    // allocation above leaves the tag unchanged.
    delete[] tag_;
    tag_ = joined;
    return ResultOk;
}

// A plain substring search ignoring case, so a text also matches across the separator of two
// tag words.
bool SettingNode::NodeHasTag(const wchar_t* text) const
{
    size_t textLength = TextLength(text);
    size_t tagLength = TextLength(tag_);
    // An empty text is refused here; otherwise the loop would be skipped and the last line would
    // report a match.
    if (textLength == 0 || tagLength == 0) return false;
    size_t i = 0;
    size_t j = 0;
    while (i < tagLength && j < textLength) {
        if (FoldNameChar(tag_[i]) == FoldNameChar(text[j])) {
            ++i;
            ++j;
        } else {
            // i - j is where the failed attempt began, so the search resumes one character later.
            // For tag aab and text ab, the mismatch comes at i 1 and j 1; i stays 1, j returns to
            // 0, and the next two characters match.
            i = i - j + 1;
            j = 0;
        }
    }
    return j == textLength;
}

// A duplicate (same source and target names, ignoring case) is deleted here: no caller could
// otherwise tell that its link was not taken.
Result SettingNode::AddNodeLink(FeatureLink* link)
{
    // With ResultFailure the link still belongs to the caller; only the duplicate answer below
    // means that it is gone.
    if (!CHECK_ARG(link != nullptr) || links_ == nullptr) return ResultFailure;
    for (ListPosition pos = links_->ListGetHeadPosition(); pos != nullptr;) {
        FeatureLink* existing = links_->ListGetNextAs<FeatureLink>(pos);
        if (existing != nullptr && existing->HasSameEnds(*link)) {
            // After ResultLinkRefused the caller's pointer is dead and must not be used or deleted
            // again.
            delete link;
            return ResultLinkRefused;
        }
    }
    links_->ListAddTail(link);
    return ResultOk;
}

Result SettingNode::RemoveNodeLink(FeatureLink* link)
{
    if (!CHECK_ARG(link != nullptr) || links_ == nullptr) return ResultFailure;
    ListPosition pos = links_->ListFind(link);
    // A link that is not in this node's list is reported as a failure and the list stays as it is.
    if (pos == nullptr) return ResultFailure;
    links_->ListRemoveAt(pos);
    return ResultOk;
}

Result SettingNode::RemoveNodeLinksTo(const wchar_t* targetName)
{
    if (!CHECK_ARG(targetName != nullptr) || links_ == nullptr) return ResultFailure;
    for (ListPosition pos = links_->ListGetHeadPosition(); pos != nullptr;) {
        // Reading the link moves pos on, so the place to remove is saved first; the walk then
        // continues from a position that still exists. The walk does not stop at the first match,
        // and finding none is also ResultOk.
        ListPosition current = pos;
        FeatureLink* link = links_->ListGetNextAs<FeatureLink>(pos);
        if (link != nullptr && TextEqualsNoCase(link->GetLinkTargetName(), targetName)) links_->ListRemoveAt(current);
    }
    return ResultOk;
}

Result SettingNode::UpdateNodeLinks()
{
    if (links_ == nullptr) return ResultFailure;
    for (ListPosition pos = links_->ListGetHeadPosition(); pos != nullptr;) {
        // The position moves on before the link is called. ResultOk says that the list was walked,
        // not that a link changed anything.
        FeatureLink* link = links_->ListGetNextAs<FeatureLink>(pos);
        if (link != nullptr) link->OnLinkedFeatureChanged(this);
    }
    return ResultOk;
}

Result SettingNode::RefreshNode()
{
    // The element is refreshed before the links run. A node without an element still updates its
    // links, and their answer is not passed on.
    if (binding_ != nullptr) binding_->RefreshElement();
    UpdateNodeLinks();
    return ResultOk;
}

void SettingNode::NotifyNodeChanged()
{
    ModelContext* context = model_ != nullptr ? model_->GetModelContext() : nullptr;
    // A node without a model, or a model without a context, has nobody to tell, so the change
    // passes silently.
    if (context != nullptr) context->NotifyFeatureChanged(this, 1);
}

Result SettingNode::ForwardToBinding(SettingNode* node)
{
    if (binding_ == nullptr) return ResultFailure;
    return binding_->FocusNode(node);
}

Result SettingNode::BindNode(BoundElement* element)
{
    if (element == nullptr) return ResultFailure;
    // A new element replaces the former one without telling it. Null is refused; a binding is
    // dropped through UnbindNode.
    binding_ = element;
    return ResultOk;
}

void SettingNode::UnbindNode(BoundElement* element)
{
    // If element A was replaced by B, a late call from A must not cut off B, hence the comparison.
    if (binding_ == element) binding_ = nullptr;
}

Result SettingNode::CollectByType(PtrList* list, int mode, NodeTypeCode code) { return CollectNodeByType(list, mode, code); }

Result SettingNode::CollectByKey(PtrList* list, int mode, const wchar_t* key) { return CollectNodeByKey(list, mode, key); }

Result SettingNode::CollectByTag(const wchar_t* tag, PtrList* list) { return CollectNodeByTag(tag, list); }

SettingNode* SettingNode::FindByName(const wchar_t* name) { return MatchNodeName(name); }

Result SettingNode::CollectNodeByType(PtrList* list, int mode, NodeTypeCode code)
{
    if (list == nullptr) return ResultFailure;
    // A node that does not match is still ResultOk with nothing added; ResultFailure is kept for a
    // null list or an unknown mode. In the any-bit mode a type of 6 matches code 2 but not code 8.
    if (mode == CollectModeExact) {
        if (type_ == code) list->ListAddTail(this);
        return ResultOk;
    }
    if (mode == CollectModeAnyBit) {
        if ((type_ & code) != 0) list->ListAddTail(this);
        return ResultOk;
    }
    return ResultFailure;
}

Result SettingNode::CollectNodeByKey(PtrList* list, int mode, const wchar_t* key)
{
    if (list == nullptr || mode != CollectModeKey || key_ == nullptr) return ResultFailure;
    // Unlike the searches by type and tag, a key that does not match is a failure here, so the
    // answer itself tells whether the node was added.
    if (!TextEqualsNoCase(key_->GetKey(), key)) return ResultFailure;
    list->ListAddTail(this);
    return ResultOk;
}

Result SettingNode::CollectNodeByTag(const wchar_t* tag, PtrList* list)
{
    if (tag == nullptr || list == nullptr) return ResultFailure;
    // The tag test finds parts of words too, so a short tag can collect more nodes than those that
    // carry it as a whole word.
    if (NodeHasTag(tag)) list->ListAddTail(this);
    return ResultOk;
}

SettingNode* SettingNode::MatchNodeName(const wchar_t* name)
{
    if (!CHECK_ARG(name != nullptr)) return nullptr;
    // Names are compared with TextEquals, not with the case-ignoring comparison used for keys and
    // link targets.
    return TextEquals(name_, name) ? this : nullptr;
}
