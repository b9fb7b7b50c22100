#include "panel/Dispatch.h"

#include "core/frmMultiAnims.h"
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
#include "panel/Mainfrm.h"
#include "tools/frames/FramePair.h"
#include "tools/frames/PingPong.h"
#include "tools/frames/SpriteSheet.h"
#include "tools/stored/frmAttachAnims.h"
#include "tools/stored/frmCombineAnims.h"
#include "tools/stored/frmCompositeAnims.h"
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

// One line per entry; the kinds of row, for the entries still to come:
//   dialogRow<frmWipes>("Wipes"),
const std::vector<DispatchRow>& dispatchTable() {
    static const std::vector<DispatchRow> rows = {
        dialogRow<frmWipes>("Wipes"),
        dialogRow<frmFades>("Fades"),
        dialogRow<frmDissolves>("Dissolves"),
        dialogRow<frmBlocks>("Block Out"),
        dialogRow<frmSlides>("Slides"),
        dialogRow<frmPushes>("Pushes"),
        dialogRow<frmStripes>("Stripes/Weaves"),
        dialogRow<frmPushStripes>("Push Stripes"),
        dialogRow<frmSlideStripes>("Slide Stripes"),
        dialogRow<frmDiamonds>("Diamonds"),
        dialogRow<frmIris>("Iris"),
        dialogRow<frmX>("X Transition"),
        dialogRow<frmCircles>("Circles"),
        dialogRow<frmRowsColumns>("Rows/Columns"),
        dialogRow<frmCrosses>("Crosses"),
        dialogRow<frmBoxes>("Boxes"),
        dialogRow<frmDoors>("Doors"),
        dialogRow<frmBlinds>("Blinds"),
        dialogRow<frmLines>("Lines"),
        dialogRow<frmThresholdMask>("Threshold Mask"),
        dialogRow<frmStretches>("Stretch/Squeeze"),
        dialogRow<frmMultiAnims>("Stored Animations"),
        dialogRow<frmNightVision>("NightVision"),
        dialogRow<frmToon>("Toonify Filter"),
        dialogRow<frmSketchHard>("Sketch Filter (Hard Line)"),
        dialogRow<frmSketchSoft>("Sketch Filter (Soft Line)"),
        dialogRow<frmChannelThreshold>("Channel Threshold"),
        dialogRow<frmGreyOut>("GreyOut"),
        dialogRow<frmAlphaMask>("Alpha Mask Filter"),
        dialogRow<frmAlphaWipes>("Alpha Wipes"),
        dialogRow<frmAlphaFades>("Alpha Fades"),
        dialogRow<frmAlphaSlides>("Alpha Slides"),
        dialogRow<frmAnimMask>("Animated Alpha Mask Filter"),
        dialogRow<frmVertHold>("Vertical Hold"),
        dialogRow<frmTVSnow>("White Noise (TV Snow)"),
        dialogRow<frmGenThreshold>("Animated Threshold"),
        dialogRow<frmFlicker>("Flicker"),
        dialogRow<frmFocus>("Focus"),
        actionRow("Copy Current Frame To Alpha", SendMain2Alpha, Condition::Question, kAskFrameToAlpha),
        actionRow("Copy Swap Buffer To Alpha", SendSwap2Alpha, Condition::Question, kAskSwapToAlpha),
        actionRow("Export Anim as Animated Mask", AMaskExport, Condition::FrameTest),
        actionRow("Import Animated Mask", AMaskImport, Condition::Question, kAskOverwriteBuffer),
        dialogRow<frmPingPong>("Ping Pong Animation"),
        dialogRow<frmFrameSwap>("Frame Swapper", Condition::FrameTest),
        dialogRow<frmFrameCopy>("Frame Copier", Condition::FrameTest),
        dialogRow<frmSpriteSheet>("Anim to Spritesheet", Condition::FrameTest),
        dialogRow<frmCombineAnims>("Combine with Stored", Condition::FrameTest),
        dialogRow<frmCompositeAnims>("Composite with Stored", Condition::FrameTest),
        dialogRow<frmAttachAnims>("Attach to Stored", Condition::FrameTest),
        dialogRow<frmSave2AnimGif>("Export To AnimGif", Condition::FrameTest, &frmSave2AnimGif::Fill_Frame_List),
        dialogRow<frmSave2MNG>("Export Anim To MNG", Condition::FrameTest),
        dialogRow<frmSave2PNG>("Export Transparent PNG"),
        actionRow("Import AnimGif", Import_Anim_Gif),
        actionRow(kOpenAnimGifMenu, [](Mainfrm& m) { Import_Anim_Gif_Direct(*m.TempPic); }),
    };
    return rows;
}

const DispatchRow* findRow(const QString& entry) {
    for (const DispatchRow& r : dispatchTable())
        if (r.entry == entry) return &r;
    return nullptr;
}

}  // namespace lv
