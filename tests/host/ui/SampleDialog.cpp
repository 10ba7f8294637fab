/*
 * Fills a dialog with sample data and wires its handlers so that a test can drive it. onInitDialog
 * sets up the controls, tab pages, events and timer, while doDataExchange ties controls to the
 * members. The handlers mostly record what they receive in public members, where a test can read
 * it. The length has an exchange step of its own, so that a derived dialog can replace that field
 * alone.
 */
#include "SampleDialog.h"

#include "host/ui/ComboBox.h"
#include "host/ui/DataExchange.h"
#include "host/ui/GridCellCheck.h"
#include "host/ui/GridCellCombo.h"
#include "host/ui/ListView.h"
#include "host/ui/Menu.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/ScriptSyntax.h"

SampleDialog::SampleDialog() : cad::Dialog(100) {}

bool SampleDialog::onInitDialog()
{
    cad::Dialog::onInitDialog();
    auto* styles = controlAs<cad::ComboBox>(1010);
    for (const wchar_t* s : {L"Beta", L"alpha", L"Gamma"})
        styles->addString(s);
    auto* names = controlAs<cad::ComboBox>(1011);
    for (const wchar_t* s : {L"弱电文字", L"Standard"})
        names->addString(s);
    auto* list = controlAs<cad::ListView>(1013);
    list->insertColumn(0, L"名称");
    list->insertItem(0, L"甲");
    list->insertItem(1, L"乙");

    const cad::TreeItem devices = tree.insertItem(L"设备");
    tree.setItemData(tree.insertItem(L"探测器", 0, 0, devices), 11);
    tree.setItemData(tree.insertItem(L"模块", 0, 0, devices), 12);
    tree.insertItem(L"线缆");

    grid.setColumnCount(3);
    grid.setRowCount(5);
    grid.setFixedRowCount(1);
    grid.setFixedColumnCount(1);
    grid.setItemText(0, 0, L"序号");
    grid.setItemText(0, 1, L"长度");
    grid.setItemText(0, 2, L"类型");
    // Text for a numeric sort: digits with a tail, no digits, and 3 with 100, which a comparison
    // by characters would put the other way round.
    const wchar_t* lengths[] = {L"12abc", L"abc", L"3", L"100"};
    for (int r = 1; r <= 4; ++r) {
        grid.setItemText(r, 0, std::to_wstring(r));
        grid.setItemText(r, 1, lengths[r - 1]);
        grid.setItemData(r, 0, 100 + r);
    }
    grid.setCellType<cad::GridCellCombo>(1, 2);
    // The cast holds only because the line above made this cell a GridCellCombo; keep that order.
    static_cast<cad::GridCellCombo*>(grid.cell(1, 2))->setOptions({L"桥架", L"线槽"});
    static_cast<cad::GridCellCombo*>(grid.cell(1, 2))->setStyle(cad::GridCellCombo::kDropDownList);
    grid.setCellType<cad::GridCellCheck>(2, 2);
    grid.setCompareFunction(&cad::Grid::numericCompare);
    grid.setHeaderSort(true);
    grid.setFixSequenceColWhenSort(true);

    addTab(1022, 0, L"文字", 101, page1);
    addTab(1022, 1, L"通用", 102, page2);
    setActiveTab(1022, 0);

    bind(1020, cad::UiEvent::endLabelEdit, [this](cad::Notification& n) {
        // Recorded before the text is judged, so an edit answered with -1 shows in events too.
        events.push_back(L"end-edit " + std::to_wstring(n.row) + L"," + std::to_wstring(n.column) + L"=" + n.text);
        if (n.text == L"bad")
            n.result = -1;
    });
    bind(1014, cad::UiEvent::selChanged, [this](cad::Notification& n) {
        events.push_back(L"tree " + std::to_wstring(tree.itemData(n.item)));
    });
    bindClicked(1023, [this] {
        beginEditorCommand();
        cad::ScriptInput* input = cad::ScriptInput::current();
        // peek looks and next takes, so the line that ends the answers, such as [resume], stays in
        // the script for whoever reads on. Without a current script nothing is picked.
        while (input && input->peek() && !cad::ScriptSyntax::endsAnswers(*input->peek()))
            picked.push_back(input->next()->text);
        completeEditorCommand();
    });
    bindClicked(1024, [this] {
        cad::Menu menu;
        menu.loadResource(200);
        menu.trackPopup({}, this);
    });
    bindRange(32768, 32770, cad::UiEvent::command, [this](cad::Notification& n) { menuCommand = n.controlId; });
    setTimer(7, 500);
    return true;
}

void SampleDialog::doDataExchange(cad::DataExchange& dx)
{
    dx.control(1020, grid);
    dx.control(1014, tree);
    dx.number(1001, quantity);
    // Follows the exchange of the same member, so the range is checked on the value just read.
    dx.range(quantity, 1, 100);
    exchangeLength(dx);
    dx.check(1005, merge);
    dx.radio(1006, align);
    dx.comboText(1011, name);
    dx.colorIndex(1018, colorIndex);
}

void SampleDialog::onTimer(int) { ++timerTicks; }

void SampleDialog::exchangeLength(cad::DataExchange& dx)
{
    dx.number(1002, length);
    dx.range(length, 0.1, 200.0);
}

// Does not call the base step: 1.5 typed here is held as 1500, which the base's upper limit of 200
// would not allow.
void MetresSampleDialog::exchangeLength(cad::DataExchange& dx) { dx.number(1002, length, 1000.0); }
