#include "LabelTestSupport.h"

#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "host/database/ObjectGuard.h"

namespace {

// The entity's own fields and the common data it carries in its standard
// groups, as text to compare across two databases (ids by the name of what
// they point to).
struct Saved {
    std::wstring className;
    cad::FilerItems items;
    std::wstring layer, linetype;
    int colorIndex;
    double linetypeScale;
    cad::LineWeight lineWeight;
};

Saved SavedFields(cad::ObjectId id)
{
    cad::ObjectGuard<cad::Entity> entity(id, cad::OpenMode::forRead);
    EXPECT_TRUE(entity);
    if (!entity)
        return {};
    cad::MemoryFiler filer(cad::FilerType::file);
    entity->dwgOutFields(&filer);
    cad::FilerItems items = filer.takeItems();
    for (cad::FilerItem& item : items)
        if (item.type == cad::FilerItemType::hardPointerId) {
            std::wstring name;
            CTextStyleUtil::GetName(std::get<cad::ObjectId>(item.value), name);
            item.value = name;
        }
    return {entity->isA()->name(), items,           entity->layer(), entity->linetype(), entity->colorIndex(),
            entity->linetypeScale(), entity->lineWeight()};
}

void ExpectSame(const Saved& a, const Saved& b)
{
    EXPECT_EQ(a.className, b.className);
    EXPECT_EQ(a.items, b.items) << cad::toUtf8(a.className);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.linetype, b.linetype);
    EXPECT_EQ(a.colorIndex, b.colorIndex);
    EXPECT_EQ(a.linetypeScale, b.linetypeScale);
    EXPECT_EQ(a.lineWeight, b.lineWeight);
}

} // namespace

// Every class comes back whole from a drawing file: its own fields and the
// common data of the entity (the curve base of the cable and the conduit
// path has none of its own), as the class it was.
TEST_F(LabelTest, EveryClassComesBackWholeFromADrawingFile)
{
    CLayerUtil::Add(L"线缆", 3, db());
    const cad::ObjectId style = CTextStyleUtil::Add(L"标注样式", L"simplex.shx", L"gbcbig.shx", 0.8, db());

    auto* cable = new OstrelCable({0, 0, 5}, {100, 0, 5});
    cable->AppendVert({100, 50}, -0.25);
    cable->SetLineWidth(2.0);
    cable->SetMaterials({{L"RVS-2x1.5", 3}, {L"光缆 4芯", 1}});
    cable->SetCableLength(1.0 / 3.0);
    auto* path = new OstrelCablePath({0, 10, 2800}, {50, 10, 2800});
    path->SetBulges({0.5});
    path->SetPipeCount(2);
    path->SetEndVicariousPoint({51, 11, 0});
    path->SetPipeType(L"SC20");
    path->SetRemark(L"沿墙暗敷");
    auto* smart = new OstrelSmartCable({0, 20}, {40, 35}, false, false, -2.5);
    auto* tree = new OstrelNodeLinkTree();
    tree->SetLineWidth(100.0);
    tree->AppendNodes({0, 0, 10}, {5, 5, 20});
    auto* label = new OstrelWcDimension({0, 40, 0}, {10, 50, 0}, -24.5, 2.5, 0.8, OstrelWcDimension::kMiddle, style,
                                        false, {Cable(L"RVS", 3, 12.5)}, {Plain(L"下 {1^2}")});
    label->SetRotation(0.75);
    label->SetSubSystemName(L"广播");
    std::vector<cad::ObjectId> ids;
    for (cad::Entity* entity : std::initializer_list<cad::Entity*>{cable, path, smart, tree, label}) {
        entity->setLayer(L"线缆");
        entity->setColorIndex(4);
        entity->setLinetype(L"Continuous");
        entity->setLinetypeScale(2.5);
        entity->setLineWeight(cad::LineWeight::w035);
        ids.push_back(addToModelSpace(db(), entity));
    }
    std::vector<Saved> before;
    for (const cad::ObjectId& id : ids)
        before.push_back(SavedFields(id));

    const std::unique_ptr<cad::Database> reopened = SavedAndReopened();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const cad::ObjectId again = SameHandleIn(reopened.get(), ids[i]);
        ASSERT_FALSE(again.isNull());
        ExpectSame(before[i], SavedFields(again));
    }
    cad::ObjectGuard<cad::Entity> cableAgain(SameHandleIn(reopened.get(), ids[0]), cad::OpenMode::forRead);
    EXPECT_TRUE(cableAgain->isKindOf(cad::Curve::desc()));
}
