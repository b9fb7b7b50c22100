/*
 * Builds the panel's one table of five categories, each with its entries: a dialogRow opens the
 * dialog of the named type, and an actionRow calls a function at once, with no dialog. A row may
 * carry a condition that is checked before it runs. Question rows also take the question's text,
 * and others use FrameTest. The four entries a menu item also reaches take their text from the
 * shared constants, so the list and the menu name the same row. The table is built on the first
 * call, and every later call reads that same table.
 */
#include "panel/PanelTable.h"

#include "exchange/ImportGif.h"
#include "exchange/frmSave2AnimGif.h"
#include "exchange/frmSave2MNG.h"
#include "exchange/frmSave2PNG.h"
#include "filters/ChannelThreshold.h"
#include "filters/Flicker.h"
#include "filters/Focus.h"
#include "filters/GenThreshold.h"
#include "filters/GreyOut.h"
#include "filters/NightVision.h"
#include "filters/SketchHard.h"
#include "filters/SketchSoft.h"
#include "filters/Toon.h"
#include "filters/TVSnow.h"
#include "filters/VertHold.h"
#include "masks/AlphaMask.h"
#include "masks/AnimMask.h"
#include "masks/AnimatedMask.h"
#include "masks/SendToAlpha.h"
#include "tools/frames/FramePair.h"
#include "tools/frames/PingPong.h"
#include "tools/frames/SpriteSheet.h"
#include "tools/stored/frmAttachAnims.h"
#include "tools/stored/frmCombineAnims.h"
#include "tools/stored/frmCompositeAnims.h"
#include "tools/stored/frmMultiAnims.h"
#include "transitions/alphafades/AlphaFades.h"
#include "transitions/alphaslides/AlphaSlides.h"
#include "transitions/alphawipes/AlphaWipes.h"
#include "transitions/blinds/Blinds.h"
#include "transitions/blockout/BlockOut.h"
#include "transitions/boxes/Boxes.h"
#include "transitions/circles/Circles.h"
#include "transitions/crosses/Crosses.h"
#include "transitions/dissolves/Dissolves.h"
#include "transitions/doors/Doors.h"
#include "transitions/fades/Fades.h"
#include "transitions/lines/Lines.h"
#include "transitions/pushes/Pushes.h"
#include "transitions/rowscolumns/RowsColumns.h"
#include "transitions/shapes/Shapes.h"
#include "transitions/slides/Slides.h"
#include "transitions/stretches/Stretches.h"
#include "transitions/stripes/PushSlideStripes.h"
#include "transitions/stripes/Stripes.h"
#include "transitions/thresholdmask/ThresholdMask.h"
#include "transitions/wipes/Wipes.h"

namespace lv {

// Returns a reference, not a copy. The table lives until the program ends, so a caller may keep a
// row, or a row's text, across calls. The five categories hold 9, 21, 6, 6 and 11 entries, in the
// order written below.
const std::vector<Category>& categories() {
    // A function-local static is built once, on the first call, and C++ makes that construction
    // happen once even when two threads call at the same moment. Rows written without a condition
    // argument take dialogRow's or actionRow's default. Only the Export To AnimGif row passes a
    // third argument: a member of its own dialog, Fill_Frame_List.
    static const std::vector<Category> table = {
        {"Alpha Masks",
         {dialogRow<frmAlphaMask>("Alpha Mask Filter"),
          actionRow("Copy Current Frame To Alpha", SendMain2Alpha, Condition::Question, kAskFrameToAlpha),
          actionRow("Copy Swap Buffer To Alpha", SendSwap2Alpha, Condition::Question, kAskSwapToAlpha),
          dialogRow<frmAlphaWipes>("Alpha Wipes"),
          dialogRow<frmAlphaFades>("Alpha Fades"),
          dialogRow<frmAlphaSlides>("Alpha Slides"),
          actionRow("Export Anim as Animated Mask", AMaskExport, Condition::FrameTest),
          actionRow("Import Animated Mask", AMaskImport, Condition::Question, kAskOverwriteBuffer),
          dialogRow<frmAnimMask>("Animated Alpha Mask Filter")}},
        {"Transitions",
         {dialogRow<frmWipes>("Wipes"),
          dialogRow<frmFades>("Fades"),
          dialogRow<frmDoors>("Doors"),
          dialogRow<frmBoxes>("Boxes"),
          dialogRow<frmStripes>("Stripes/Weaves"),
          dialogRow<frmPushes>("Pushes"),
          dialogRow<frmRowsColumns>("Rows/Columns"),
          dialogRow<frmCrosses>("Crosses"),
          dialogRow<frmSlides>("Slides"),
          dialogRow<frmThresholdMask>("Threshold Mask"),
          dialogRow<frmPushStripes>("Push Stripes"),
          dialogRow<frmSlideStripes>("Slide Stripes"),
          dialogRow<frmBlocks>("Block Out"),
          dialogRow<frmDissolves>("Dissolves"),
          dialogRow<frmBlinds>("Blinds"),
          dialogRow<frmDiamonds>("Diamonds"),
          dialogRow<frmIris>("Iris"),
          dialogRow<frmLines>("Lines"),
          dialogRow<frmX>("X Transition"),
          dialogRow<frmCircles>("Circles"),
          dialogRow<frmStretches>("Stretch/Squeeze")}},
        {"Filters",
         {dialogRow<frmToon>("Toonify Filter"),
          dialogRow<frmSketchHard>("Sketch Filter (Hard Line)"),
          dialogRow<frmSketchSoft>("Sketch Filter (Soft Line)"),
          dialogRow<frmNightVision>("NightVision"),
          dialogRow<frmChannelThreshold>("Channel Threshold"),
          dialogRow<frmGreyOut>("GreyOut")}},
        {"Other FX",
         {dialogRow<frmVertHold>("Vertical Hold"),
          dialogRow<frmTVSnow>("White Noise (TV Snow)"),
          dialogRow<frmGenThreshold>("Animated Threshold"),
          dialogRow<frmPingPong>("Ping Pong Animation"),
          dialogRow<frmFlicker>("Flicker"),
          dialogRow<frmFocus>("Focus")}},
        {"Utilities",
         {dialogRow<frmFrameSwap>("Frame Swapper", Condition::FrameTest),
          dialogRow<frmFrameCopy>("Frame Copier", Condition::FrameTest),
          dialogRow<frmMultiAnims>(kStoredAnimationsEntry),
          dialogRow<frmCombineAnims>(kCombineEntry, Condition::FrameTest),
          dialogRow<frmCompositeAnims>(kCompositeEntry, Condition::FrameTest),
          dialogRow<frmAttachAnims>("Attach to Stored", Condition::FrameTest),
          dialogRow<frmSpriteSheet>("Anim to Spritesheet", Condition::FrameTest),
          actionRow("Import AnimGif", Import_Anim_Gif),
          dialogRow<frmSave2AnimGif>(kExportAnimGifEntry, Condition::FrameTest, &frmSave2AnimGif::Fill_Frame_List),
          dialogRow<frmSave2PNG>("Export Transparent PNG"),
          dialogRow<frmSave2MNG>("Export Anim To MNG", Condition::FrameTest)}},
    };
    // Every call gives back this same object. Changing an entry's text or its place here changes
    // both what the lists show and what the dispatch finds. For the four shared entries, it also
    // changes what their menu items reach.
    return table;
}

}  // namespace lv
