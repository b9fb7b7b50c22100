/*
 * Builds the control places that dialogs share, in twips, each with its name, caption and focus
 * number. transitionLayout assembles a whole transition dialog from these pieces and lets a
 * family's own places replace or extend them.
 */
#include "dialog/Layout.h"

#include "dialog/DialogDescription.h"

#include <algorithm>

namespace lv {

// Concatenates the parts in the order given; places with the same name are all kept, not merged.
std::vector<ControlPlace> joined(std::initializer_list<std::vector<ControlPlace>> parts) {
    std::vector<ControlPlace> places;
    for (const std::vector<ControlPlace>& part : parts) places.insert(places.end(), part.begin(), part.end());
    return places;
}

std::vector<ControlPlace> frameLists(const FrameListsPlace& p) {
    return {
        {"lblKeyIn", "Frame Start", p.left, p.top, 975, 255},
        {"cboFrameStart", "", p.listLeft, p.top, p.listWidth, 330, 1},
        {"lblKeyOut", "Frame End", p.left, p.top + 360, 975, 255},
        {"cboFrameEnd", "", p.listLeft, p.top + 360, p.listWidth, 330, 2},
    };
}

ControlPlace undoBox(int top, int tab) { return {"chkUndoSave", "Save Undo", 120, top, 1335, 375, tab}; }

// Both rows keep "Apply" at tab 3 and "Done" at tab 4; only the "Undo" button's tab comes from the
// caller.
std::vector<ControlPlace> buttonRow(int top, int undoTab) {
    return {
        {"cmd_Run", "Apply", 120, top, 1455, 375, 3},
        {"cmdUndo", "Undo", 1680, top, 1215, 375, undoTab},
        {"cmdCancel", "Done", 3000, top, 1575, 375, 4},
    };
}

std::vector<ControlPlace> narrowButtonRow(int top, int undoTab) {
    return {
        {"cmd_Run", "Apply", 1560, top, 1035, 375, 3},
        {"cmdUndo", "Undo", 2640, top, 915, 375, undoTab},
        {"cmdCancel", "Done", 3600, top, 975, 375, 4},
    };
}

std::vector<ControlPlace> transitionLayout(const QString& sourceList, int framesTop,
                                           const std::vector<ControlPlace>& own) {
    std::vector<ControlPlace> places = {
        {"Label1", "Main Buffer", 120, 240, 975, 255},
        {"lblToggle", kToggleTo, 1080, 240, 975, 255},
        {sourceList, "", 2160, 240, 2415, 330, 5},
        {"StoredPreview", "", 2160, 600, 375, 375},
        {"lblStoredDesc", "100 Frames, 1600X1600", 2760, 660, 1815, 255},
    };
    // With framesTop 1920 the lists stand at 1920 and 2280, "Save Undo" at 2280 beside "Frame
    // End", and the buttons at 2760.
    for (const ControlPlace& c : frameLists({.left = 2760, .top = framesTop, .listLeft = 3840})) places.push_back(c);
    places.push_back(undoBox(framesTop + 360, 7));
    for (const ControlPlace& c : buttonRow(framesTop + 840, 6)) places.push_back(c);
    for (const ControlPlace& c : own) {
        // A place in own whose name matches a shared place overwrites it where it stands, so its
        // position in the list is kept; any other is appended. Only the first match by name is
        // replaced.
        const auto shared = std::ranges::find(places, c.name, &ControlPlace::name);
        if (shared != places.end()) *shared = c;
        else places.push_back(c);
    }
    return places;
}

std::vector<ControlPlace> kindPlaces(const KindListPlace& p) {
    return {
        {"Label2", "Transition Type", p.labelLeft, p.top, p.labelWidth, 255},
        {"cboTransitions", "", p.listLeft, p.top + 240, p.listWidth, 330, p.listTab},
    };
}

}  // namespace lv
