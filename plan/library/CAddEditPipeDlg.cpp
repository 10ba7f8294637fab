/*
 * Edits one conduit type held in m_pipe, with its enabled state in m_enabled and its relations in
 * m_relations; GetPipe puts the three together again. In add mode the fields are first filled from
 * the settings file, and an accepted entry is written back there for the next one. OK runs in a
 * fixed order: read the controls, trim, check, remember, close.
 */
#include "plan/library/CAddEditPipeDlg.h"

#include "plan/library/LibraryItemKeys.h"
#include "plan/library/LibraryItemTexts.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CPipeLayer.h"

#include "common/base/CIniFile.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDwgScaleUtil.h"

#include "host/platform/Format.h"
#include "host/ui/DataExchange.h"
#include "host/ui/MessageBox.h"

namespace {

constexpr int kPipeLineTypeEdit = 487;
constexpr int kPipeLineWidthEdit = 402;
constexpr int kPipeColorList = 447;
constexpr int kPipeElevationEdit = 217;
const wchar_t* const kAddEditPipeSection = L"AddEditPipeDlg";
constexpr int kConduitRelationKind = 4;

} // namespace

CAddEditPipeDlg::CAddEditPipeDlg(cad::Dialog* pParent)
    : cad::Dialog(IDD, pParent), m_relations(kConduitRelationKind)
{
    m_relations.Bind(*this);
    // Starting values for an added type; SetPipe overwrites them with those of the given pipe.
    m_pipe.Formula = L"[数量]*[根数]";
    m_pipe.LineType = L"Continuous";
    m_pipe.ColorIndex = 1;
}

CAddEditPipeDlg::~CAddEditPipeDlg() = default;

void CAddEditPipeDlg::SetPipe(const CPipe& pipe, const std::vector<CRDItemDingERelation>& quotas,
                              const std::vector<CRDItemSBCLRelation>& materials)
{
    m_pipe = pipe;
    // The enabled state is kept apart from m_pipe while the dialog runs, so both must be loaded
    // from the same pipe.
    m_enabled.Load(pipe);
    m_relations.SetRelations(quotas, materials);
}

CLibraryItemEdit<CPipe> CAddEditPipeDlg::GetPipe() const
{
    return m_enabled.Edit(m_relations, m_pipe);
}

bool CAddEditPipeDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    if (m_mode == CAddEditMode::add) {
        setCaption(L"添加导线类型");
        // Has to come before updateData(false), which shows what m_pipe holds by then.
        LoadAddDefaults();
    }
    m_relations.InitGrids();
    updateData(false);
    // The colour is put into the list before it is selected, so that a colour outside the list's
    // own entries can be selected too.
    m_colorList.addRecentColor(m_pipe.ColorIndex);
    m_colorList.setCurrentColor(m_pipe.ColorIndex);
    return true;
}

CIniKeyTable CAddEditPipeDlg::AddDefaultKeys()
{
    // One table serves loading and saving, so both use the same key names. Its entries are tied to
    // the fields of m_pipe: loading writes straight into them.
    CIniKeyTable keys(kAddEditPipeSection);
    AddLibraryItemKeys(keys, m_pipe)
        .Text(L"lineType", m_pipe.LineType)
        .Number(L"lineWidth", m_pipe.LineWidth, 2)
        .Number(L"elevation", m_pipe.Elevation, 2);
    return keys;
}

void CAddEditPipeDlg::LoadAddDefaults() { AddDefaultKeys().Load(CIniFile(CAppDirectoryUtility::GetIniFilePath())); }

void CAddEditPipeDlg::SaveAddDefaults() { AddDefaultKeys().Save(CIniFile(CAppDirectoryUtility::GetIniFilePath())); }

void CAddEditPipeDlg::doDataExchange(cad::DataExchange& dx)
{
    dx.control(kPipeColorList, m_colorList);
    m_relations.Exchange(dx);
    library_item::ExchangeNamedTexts(dx, m_pipe);
    dx.text(kPipeLineTypeEdit, m_pipe.LineType);
    dx.number(kPipeLineWidthEdit, m_pipe.LineWidth);
    // Checks the line width just read: 0 is accepted, a negative width is not.
    dx.range(m_pipe.LineWidth, 0.0, 1e10);
    dx.colorIndex(kPipeColorList, m_pipe.ColorIndex);
    dx.number(kPipeElevationEdit, m_pipe.Elevation, CDwgScaleUtil::kMostUnitsPerMetre);
    m_enabled.Exchange(dx);
}

bool CAddEditPipeDlg::CheckInput()
{
    // The checks stop at the first one that fails, and the relation formulas come last.
    if (library_item::ShowMissingText(library_item::MissingTypeText(m_pipe)))
        return false;
    // Every conduit of the type lies on its layer; a name that gives no
    // layer would leave them on layer 0.
    if (!CPipeLayer::CanBeLayer(m_pipe.Name)) {
        cad::MessageBox::show(cad::format(L"名称无效，图层名称\"%s\"含有非法字符(<>/\\\":;?*|,=`)或超过255个字符!",
                                          CPipeLayer::NameOf(m_pipe.Name).c_str()));
        return false;
    }
    return m_relations.CheckFormulas();
}

void CAddEditPipeDlg::onOK()
{
    if (!updateData(true))
        return;
    library_item::TrimNamedTexts(m_pipe);
    if (!CheckInput())
        return;
    // Reached only after every check has passed, so refused input never becomes the next default.
    // Editing leaves the remembered entry alone.
    if (m_mode == CAddEditMode::add)
        SaveAddDefaults();
    endDialog(kOk);
}

bool CAddEditPipeDlg::onKeepFocus() { return true; }
