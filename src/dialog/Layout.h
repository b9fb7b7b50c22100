#pragma once
// The places the dialogs repeat, by name, in twips: a dialog states only the controls that are its own and
// takes these for the rest. Focus follows the tab numbers' order.
#include "dialog/FrameDescription.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace lv {

// A dialog's places in the order given: its own rows with the named places below spliced in where they stand.
std::vector<ControlPlace> joined(std::initializer_list<std::vector<ControlPlace>> parts);

// "Frame Start" and its list at top, "Frame End" and its list 360 twips below; the captions at left, the
// lists at listLeft. The lists come first in the focus order.
struct FrameListsPlace {
    int left, top, listLeft;
    int listWidth = 735;
};
std::vector<ControlPlace> frameLists(const FrameListsPlace& p);

// "Save Undo" at the left edge.
ControlPlace undoBox(int top, int tab);

// "Apply", "Undo" and "Done" in a row at top, the full width of a 4680-twip window ("Apply" focus 3, "Done"
// 4), or the narrow row that leaves the left third to the dialog's own controls.
std::vector<ControlPlace> buttonRow(int top, int undoTab);
std::vector<ControlPlace> narrowButtonRow(int top, int undoTab);

// A transition dialog's places. The source row stands at the top: "Main Buffer", the arrow, the source
// list and, beneath it, the stored slot's preview and description. The frame lists stand from framesTop
// down (captions at 2760, lists at 3840), "Save Undo" beside "Frame End" and the buttons 480 twips below
// it. own holds the family's own controls; a shared control it names again stands where own says. Focus:
// the frame lists, "Apply", "Done", the source list, "Undo", "Save Undo", then own's controls by their
// tab numbers (8 and on).
std::vector<ControlPlace> transitionLayout(const QString& sourceList, int framesTop,
                                           const std::vector<ControlPlace>& own = {});

// "Transition Type" and the kind list "cboTransitions" 240 twips below it.
struct KindListPlace {
    int labelLeft, top, listLeft, listWidth;
    int labelWidth = 2775;
    int listTab = 8;
};
std::vector<ControlPlace> kindPlaces(const KindListPlace& p);

}  // namespace lv
