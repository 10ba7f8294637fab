#pragma once

namespace cad {

// What a control tells its dialog (command and notification codes).
enum class UiEvent {
    command,         // a menu or accelerator command; the id is the item's
    clicked,         // a button was clicked; a notifying static was clicked
    doubleClicked,   // button, static or list box double click
    changed,         // the text of an edit box changed
    setFocus,
    killFocus,
    selChange,       // combo box, list box, tab, colour combo selection changed
    selChanging,     // tab or grid selection about to change; result < 0 refuses
    editChange,      // the edit part of a drop-down combo changed
    click,           // list view, tree, grid: left click
    dblClick,        // list view, tree, grid: double click
    rClick,          // list view, tree, grid: right click
    selChanged,      // tree or grid selection changed
    itemExpanding,   // result < 0 refuses
    itemExpanded,
    itemChanged,     // list view item state (selection, check) changed
    checkChanged,    // tree item check box toggled by the user
    beginDrag,
    beginLabelEdit,  // result < 0 refuses
    endLabelEdit,    // result < 0 refuses the new text
    keyDown,
    deltaPos,        // spin: result != 0 refuses
    moved,           // a splitter bar was dragged; delta holds the pixels
    scroll,          // a scroll bar: key holds the scroll code, row the thumb position
};

} // namespace cad
