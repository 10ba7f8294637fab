// Attributes of block references, matched by tag without regard to case.
#include "common/drawing/CBlockUtil.h"

#include "common/drawing/BlockSupport.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/entities/Attribute.h"
#include "host/database/entities/AttributeDefinition.h"
#include "host/database/entities/BlockReference.h"

#include <map>
#include <memory>

using block_support::ForEachAttribute;
using block_support::ForEachBlockEntity;
using block_support::TagsMatch;

namespace {

// Reads, changes, creates and removes the attributes of a block reference by walking two lists:
// the attributes the reference carries and the attribute definitions of its block. Plain reading
// needs the first list alone; setting and placing again pair the two by tag. New attributes are
// built in memory by NewAttribute, which carries them from block coordinates through the
// reference's transform, and Append then hands them to the reference. The overloads taking an id
// open the reference, pass it to the pointer overload and let the guard close it.
bool HasAttributeDefinitions(const cad::ObjectId& blockId)
{
    cad::ObjectGuard<cad::BlockTableRecord> block(blockId, cad::OpenMode::forRead);
    return block && block->hasAttributeDefinitions();
}

// Calls fn with each attribute definition of the reference's definition.
void ForEachAttributeDefinition(const cad::BlockReference& reference,
                                const std::function<void(const cad::AttributeDefinition&)>& fn)
{
    // Entities of other kinds fail the cast and are passed over. The definitions are open for
    // read, so fn may copy from them but not change them.
    ForEachBlockEntity(reference.blockTableRecord(), cad::OpenMode::forRead, [&](cad::Entity& entity) {
        if (const auto* definition = cad::AttributeDefinition::cast(&entity))
            fn(*definition);
    });
}

// A new attribute of the definition's tag on the reference's layer, its
// definition-space values carried through the reference's transform.
std::unique_ptr<cad::Attribute> NewAttribute(const cad::AttributeDefinition& definition,
                                             const cad::BlockReference& reference, bool fullTextValues)
{
    auto attribute = std::make_unique<cad::Attribute>();
    attribute->setPropertiesFrom(&definition);
    attribute->setLayer(reference.layerId());
    attribute->setInvisible(definition.isInvisible());
    attribute->setPosition(definition.position());
    attribute->setHeight(definition.height());
    attribute->setRotation(definition.rotation());
    // AppendAllAttribute asks for these values, SetBlockRefAttribute does not: an attribute made
    // there to hold a single value takes position, height and rotation from the definition but not
    // its justification, width factor or text style.
    if (fullTextValues) {
        attribute->setWidthFactor(definition.widthFactor());
        attribute->setHorizontalMode(definition.horizontalMode());
        attribute->setVerticalMode(definition.verticalMode());
        attribute->setAlignmentPoint(definition.alignmentPoint());
        attribute->setTextStyle(definition.textStyle());
    }
    // Must follow the setters above, whose values are still in block coordinates; a position set
    // afterwards would stay untransformed. With a definition at (2, 0) and a transform that merely
    // shifts by (100, 50), the attribute lands at (102, 50).
    attribute->setAttributeFromBlock(reference.blockTransform());
    attribute->setTag(definition.tag());
    attribute->setFieldLength(definition.fieldLength());
    // The definition's text is the starting value; SetBlockRefAttribute replaces it before the
    // attribute is appended.
    attribute->setTextString(definition.textString());
    return attribute;
}

void Append(cad::BlockReference& reference, std::unique_ptr<cad::Attribute> attribute)
{
    // Ownership passes on success alone: the pointer is then released and the attribute closed,
    // not deleted. When the append fails, the unique_ptr still holds the attribute and deletes it
    // on return.
    if (reference.appendAttribute(attribute.get()) == cad::Status::ok)
        attribute.release()->close();
}

} // namespace

bool CBlockUtil::GetAttributeValue(const cad::BlockReference* pBlkRef, const std::wstring& strTag,
                                   std::wstring& strValue)
{
    bool found = false;
    // Returning true carries the walk on past a match, so a later attribute with the same tag
    // overwrites the value: texts "A" then "B" under one tag give "B".
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        if (TagsMatch(attribute.tag(), strTag)) {
            strValue = attribute.textString();
            found = true;
        }
        return true;
    });
    return found;
}

bool CBlockUtil::GetAttributeValue(const cad::ObjectId& blkRefId, const std::wstring& strTag, std::wstring& strValue)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    return reference && GetAttributeValue(reference.object(), strTag, strValue);
}

bool CBlockUtil::GetFirstAttributeValue(const cad::BlockReference* pBlkRef, std::wstring& strValue)
{
    bool found = false;
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        if (!attribute.isInvisible())
            strValue = attribute.textString();
        // The test looks at strValue itself, not at the attribute just visited, which is why the
        // caller passes it in empty: a text left over from before would end the walk at the first
        // attribute, even an invisible one.
        found = !strValue.empty();
        return !found;
    });
    return found;
}

bool CBlockUtil::SetBlockRefAttribute(cad::BlockReference* pBlkRef, const std::wstring& strTag,
                                      const std::wstring& strValue)
{
    if (!pBlkRef || !HasAttributeDefinitions(pBlkRef->blockTableRecord()))
        return false;
    bool set = false;
    // The definitions lead and the attributes follow. A tag without a definition is therefore
    // refused even when the reference happens to carry an attribute with it.
    ForEachAttributeDefinition(*pBlkRef, [&](const cad::AttributeDefinition& definition) {
        if (!TagsMatch(definition.tag(), strTag))
            return;
        bool matched = false;
        // Goes through to the end, so repeated attributes with the tag receive the value too.
        ForEachAttribute(pBlkRef, cad::OpenMode::forWrite, [&](cad::Attribute& attribute) {
            if (TagsMatch(attribute.tag(), strTag)) {
                attribute.setTextString(strValue);
                matched = true;
            }
            return true;
        });
        // With two definitions of the same tag, the attribute appended for the first is met by the
        // walk for the second, so no duplicate is made.
        if (!matched) {
            std::unique_ptr<cad::Attribute> attribute = NewAttribute(definition, *pBlkRef, false);
            attribute->setTextString(strValue);
            Append(*pBlkRef, std::move(attribute));
        }
        set = true;
    });
    return set;
}

bool CBlockUtil::SetBlockRefAttribute(const cad::ObjectId& blkRefId, const std::wstring& strTag,
                                      const std::wstring& strValue)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    return reference && SetBlockRefAttribute(reference.object(), strTag, strValue);
}

bool CBlockUtil::GetBlockRefAttributePoint(const cad::BlockReference* pBlkRef, const std::wstring& strTag,
                                           cad::Point3d& ptPosition)
{
    bool found = false;
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        // Assigned anew for each attribute visited, so the walk has to stop at the match; going on
        // would let the next tag reset it to false.
        found = TagsMatch(attribute.tag(), strTag);
        if (found)
            ptPosition = attribute.position();
        return !found;
    });
    return found;
}

cad::Point3dArray CBlockUtil::GetBlockRefAttributePoints(const cad::BlockReference* pBlkRef)
{
    // The map gives both the order and the one point per tag. The order is that of strings, not
    // numbers: tags P2, P10 and P1 come out as P1, P10, P2.
    std::map<std::wstring, cad::Point3d> positions;
    GetBlockRefAttributePoints(pBlkRef, positions);
    cad::Point3dArray points;
    for (const auto& entry : positions)
        points.push_back(entry.second);
    return points;
}

cad::Point3dArray CBlockUtil::GetBlockRefAttributePoints(const cad::ObjectId& blkRefId)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forRead);
    return reference ? GetBlockRefAttributePoints(reference.object()) : cad::Point3dArray();
}

void CBlockUtil::GetBlockRefAttributePoints(const cad::BlockReference* pBlkRef,
                                            std::vector<CAttributePoint>& attributes)
{
    attributes.clear();
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        if (!attribute.tag().empty())
            attributes.emplace_back(attribute.tag(), attribute.position(), attribute.textString());
        return true;
    });
}

void CBlockUtil::GetBlcokAttributeTexts(const cad::BlockReference* pBlkRef, std::vector<std::wstring>& tags)
{
    tags.clear();
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        tags.push_back(attribute.tag());
        return true;
    });
}

void CBlockUtil::GetBlockRefAttributePoints(const cad::BlockReference* pBlkRef,
                                            std::map<std::wstring, cad::Point3d>& positions)
{
    ForEachAttribute(pBlkRef, cad::OpenMode::forRead, [&](cad::Attribute& attribute) {
        // emplace leaves an existing key alone, so the first attribute with a tag keeps its place.
        // Keys compare with case here, unlike TagsMatch: "a" and "A" are two entries.
        const std::wstring tag = attribute.tag();
        // "$" tags are the symbol's own bookkeeping, not places to label.
        if (!tag.empty() && !tag.starts_with(L"$"))
            positions.emplace(tag, attribute.position());
        return true;
    });
}

void CBlockUtil::AppendAllAttribute(cad::BlockReference* pBlkRef)
{
    if (!pBlkRef || !HasAttributeDefinitions(pBlkRef->blockTableRecord()))
        return;
    // Attributes already on the reference are not looked at, so a second call would add a second
    // set.
    ForEachAttributeDefinition(*pBlkRef, [&](const cad::AttributeDefinition& definition) {
        Append(*pBlkRef, NewAttribute(definition, *pBlkRef, true));
    });
}

void CBlockUtil::UpdateAttributePosition(cad::BlockReference* pBlkRef)
{
    if (!pBlkRef || !HasAttributeDefinitions(pBlkRef->blockTableRecord()))
        return;
    ForEachAttribute(pBlkRef, cad::OpenMode::forWrite, [&](cad::Attribute& attribute) {
        // Read before placing, because setAttributeFromBlock is given the whole definition and the
        // reference's own text must outlast it; it is put back right after.
        const std::wstring value = attribute.textString();
        // An attribute whose tag has no definition stays where it is. If several definitions share
        // the tag, the last one decides the place.
        ForEachAttributeDefinition(*pBlkRef, [&](const cad::AttributeDefinition& definition) {
            if (!TagsMatch(definition.tag(), attribute.tag()))
                return;
            attribute.setAttributeFromBlock(&definition, pBlkRef->blockTransform());
            attribute.setTextString(value);
        });
        return true;
    });
}

void CBlockUtil::UpdateAttributePosition(const cad::ObjectId& blkRefId)
{
    cad::ObjectGuard<cad::BlockReference> reference(blkRefId, cad::OpenMode::forWrite);
    if (reference)
        UpdateAttributePosition(reference.object());
}

void CBlockUtil::DeleteAllAttribute(const cad::BlockReference* pBlkRef)
{
    // A const reference is enough, since the attributes are opened for write as objects of their
    // own.
    ForEachAttribute(pBlkRef, cad::OpenMode::forWrite, [](cad::Attribute& attribute) {
        attribute.erase();
        return true;
    });
}

void CBlockUtil::ShowAllAttribute(const cad::BlockReference* pBlkRef, bool bShow)
{
    ForEachAttribute(pBlkRef, cad::OpenMode::forWrite, [&](cad::Attribute& attribute) {
        // Sets the entity's visibility, not the attribute's invisible flag that
        // GetFirstAttributeValue tests.
        attribute.setVisibility(bShow ? cad::Visibility::visible : cad::Visibility::invisible);
        return true;
    });
}

void CBlockUtil::DeleteAllAttributeOfBlkDef(cad::BlockTableRecord* pBlkDef)
{
    if (!pBlkDef || !pBlkDef->hasAttributeDefinitions())
        return;
    // Entities of other kinds do not open as attribute definitions and are left alone. Attributes
    // on existing references are not touched.
    for (const cad::ObjectId& id : pBlkDef->entityIds()) {
        cad::ObjectGuard<cad::AttributeDefinition> definition(id, cad::OpenMode::forWrite);
        if (definition)
            definition->erase();
    }
}
