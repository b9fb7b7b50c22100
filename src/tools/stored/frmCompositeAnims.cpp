/*
 * Blends each frame of the host's animation with the matching stored frame, scaled to the
 * animation's size, through one of six modes at the slider's strength. A mask can limit the blend:
 * either the host's alpha plane or an animated mask file. The dialog appends its own controls to
 * the shared stored-tool layout. The slider keeps StoredPercent and MainPercent summing to 100,
 * and the alpha list shows or hides the mask controls. checks refuses a missing slot or mask, and
 * run turns the mode's text into 1 .. 6. Composite_Frames parks the scaled mask frames in
 * temporary files, which ParkedMasks deletes when the run ends.
 */
#include "tools/stored/frmCompositeAnims.h"

#include "core/DIB_Commands.h"
#include "core/ReplacingFile.h"
#include "core/StoredAnimation.h"
#include "core/VbText.h"
#include "dialog/OwnControls.h"
#include "kernels/Kernels.h"
#include "masks/MaskFile.h"
#include "run/StoredTransition.h"

#include <QEvent>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace lv {

namespace {

constexpr int kBottom = 4080;

// The mode passed on is the name's index plus one: Standard Mixing is 1, Darken 6.
const QStringList kModes = {"Standard Mixing", "Additive", "Difference", "Multiply", "Lighten", "Darken"};
const QString kUseAlphaChannel = QStringLiteral("Use Alpha Channel");
// Alpha choices are compared by their text, not their index, in checks, Show_Mask_Controls and
// Composite_Frames.
const QStringList kAlphaOptions = {"No Alpha Masking", kUseAlphaChannel, kLoadAnimatedAlpha};
const QString kNoMaskLoaded = QStringLiteral("No Mask Loaded");

// The kernel of modes 2 .. 6, combining the stored frame with the animation's before the mix.
const kern::Proc<decltype(::AddBuffers)>* const kModeKernels[] = {&kern::AddBuffers, &kern::DiffBuffers,
                                                                  &kern::MultiplyBuffers, &kern::LightenBuffers,
                                                                  &kern::DarkenBuffers};

using Form = frmCompositeAnims;
// Only cboModeOptions is bound to a settings field, so the mode's text is what readSettings brings
// back; the alpha choice is read from its list directly.
const OwnControls<Form, CompositeSettings> kControls{
    {LV_OWN(Form, Label3), "Composite Mode", 3600, 720, 3480, 255},
    {LV_OWN(Form, cboModeOptions), "", 3600, 960, 3480, 330, 1, &CompositeSettings::mode},
    {LV_OWN(Form, Label5), "", 3600, 1380, 3480, 435},
    {LV_OWN(Form, Slider1), "", 3600, 1815, 3480, 375, 2, {}, {1, 100, 50}},
    {LV_OWN(Form, Label4), "Alpha Options", 3600, 2280, 3480, 255},
    {LV_OWN(Form, cboAlphaOptions), "", 3600, 2520, 3480, 330, 3},
    {LV_OWN(Form, Label6), "Animated Mask Information", 3600, 2940, 2280, 255},
    {LV_OWN(Form, Label7), "No Mask Selected", 3600, 3180, 2280, 255},
    {LV_OWN(Form, cmdLoadMask), "Load Mask", 3600, 3480, 1215, 375, 4},
    {LV_OWN(Form, ImageBox), "", 6000, 2940, 1080, 915},
};

FrameDescription compositeFrame() {
    std::vector<ControlPlace> places = storedToolPlaces(
        "Composite Current Animation with a Stored Animation. (Stored Anim and Alpha Masks will be Scaled)", kBottom);
    const std::vector<ControlPlace> own = lv::places(kControls);
    places.insert(places.end(), own.begin(), own.end());
    using S = ApplyStep;
    return storedToolFrame({.formName = "frmCompositeAnims",
                            .caption = "Lumvane - Composite Animation w/ Stored Animation",
                            .clientHeight = kBottom + 495,
                            .layout = std::move(places),
                            // The window stays enabled during the run; only the buttons take no input.
                            .apply = replaced(storedToolApply(), S::Run, {S::DisableRun, S::Run, S::EnableRun}),
                            .undoReturnsToFirstFrame = true});
}

// park, plane and the destructor all name frame k's file through this one function, so they agree.
QString tempMaskPath(const QString& tempDir, int32_t k) { return tempDir + "/TempMask" + vbStr(k) + ".dat"; }

// The animated mask's frames scaled to the picture and parked in "TempMask k.dat", one file a frame, for
// the length of one run: every file written is deleted when the run ends, however it ends.
class ParkedMasks {
public:
    ParkedMasks(QString tempDir, int32_t W, int32_t H) : tempDir_(std::move(tempDir)), W_(W), H_(H) {}
    // Only files 0 .. written_ - 1 are removed; any other TempMask files in the directory are
    // left.
    ~ParkedMasks() {
        for (int32_t k = 0; k < written_; ++k) QFile::remove(tempMaskPath(tempDir_, k));
    }
    // Copying is deleted because two owners would each remove the same files.
    ParkedMasks(const ParkedMasks&) = delete;
    ParkedMasks& operator=(const ParkedMasks&) = delete;

    // The mask's frames are read in file order, brought to W_ x H_ and written as files 0, 1, ...
    void park(const QString& maskPath) {
        MaskReader mask(maskPath);
        const int32_t Wm = mask.width(), Hm = mask.height();
        ColorPlane scaled(W_, H_);
        for (int32_t k = 0; k < mask.frames(); ++k) {
            const ColorPlane raw = mask.readPlane();
            // A same-sized plane is copied as is. Otherwise the one plane is passed as all three
            // colour inputs and outputs of the resize, which scales it alone.
            if (Wm == W_ && Hm == H_)
                scaled = raw;
            else
                kern::ResizeBuffer(scaled.data(), scaled.data(), scaled.data(), raw.data(), raw.data(), raw.data(), W_,
                                   H_, Wm, Hm);
            ++written_;  // a file begun is a file to delete
            // The plane's raw bytes are written, and plane reads them back at the same W_ x H_.
            writeWorkingFile(tempMaskPath(tempDir_, k), reinterpret_cast<const char*>(scaled.data()),
                             static_cast<qint64>(scaled.size()));
        }
    }

    // Mask frame k; past the mask's last frame an all-zero plane, whatever files another run left.
    ColorPlane plane(int32_t k) const {
        // Example: a 10-frame mask over a 25-frame run gives frames 10 .. 24 this zero plane.
        if (k >= written_) return ColorPlane(W_, H_);
        QFile f(tempMaskPath(tempDir_, k));
        // A file that will not open also yields the zero plane rather than an error.
        if (!f.open(QIODevice::ReadOnly)) return ColorPlane(W_, H_);
        return readPlaneFrom(f, W_, H_);
    }

private:
    QString tempDir_;
    int32_t W_, H_;
    int32_t written_ = 0;
};

}  // namespace

const OwnControls<frmCompositeAnims, CompositeSettings>& frmCompositeAnims::controls() { return kControls; }

frmCompositeAnims::frmCompositeAnims() : StoredToolDialog(compositeFrame()) {
    // makeControls creates every member kControls names; PreviewBox is not in the table, so it is
    // made here before placeControls.
    makeControls(*this, kControls);
    cmdLoadMask->setProperty("lvKeepColors", true);
    ImageBox->setScaledContents(true);
    ImageBox->setProperty("lvKeepColors", true);
    PreviewBox = new PictureBox(this);
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    placeControls();

    connect(Slider1, &QSlider::valueChanged, this, [this] { guarded([this] { Update_Mix_Strength(); }); });
    // Any index change of the alpha list shows or hides the mask controls, including the one
    // Fill_Composite_Lists causes.
    connect(cboAlphaOptions, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { Show_Mask_Controls(); }); });
    connect(cmdLoadMask, &QPushButton::clicked, this, &frmCompositeAnims::cmdLoadMask_Click);
    // Leaving the slider or the alpha list.
    Slider1->installEventFilter(this);
    cboAlphaOptions->installEventFilter(this);
    Form_Load();
}

void frmCompositeAnims::Form_Load() {
    guarded([this] {
        loadSlots();
        // The count is refreshed only when loadSlots left a cached count above zero.
        if (cached_ > 0) cached_ = host_.Quo_GetTotalFrames();
        Apply_Theme();
        // The alpha list's forced change to entry 0, No Alpha Masking, hides the mask controls.
        Fill_Composite_Lists();
        // Both shares are set to 50 last, overriding what Update_Mix_Strength set from the slider
        // during the theme.
        StoredPercent = 50;
        MainPercent = 50;
    });
}

void frmCompositeAnims::Apply_Theme() {
    // The label is refreshed after the base theme, so Label5 carries the mix text each time the
    // theme is applied.
    StoredToolDialog::Apply_Theme();
    Update_Mix_Strength();
}

bool frmCompositeAnims::eventFilter(QObject* watched, QEvent* e) {
    // Only focus-out is acted on; every event still goes on to the base filter.
    if (e->type() == QEvent::FocusOut) {
        if (watched == Slider1) Update_Mix_Strength();
        else if (watched == cboAlphaOptions) Show_Mask_Controls();
    }
    return StoredToolDialog::eventFilter(watched, e);
}

void frmCompositeAnims::Fill_Composite_Lists() {
    // An entry chosen from code runs the list's own handling, as the user's choice would.
    for (auto [list, items] : {std::pair{cboModeOptions, kModes}, std::pair{cboAlphaOptions, kAlphaOptions}}) {
        {
            // With signals blocked, the list is cleared, filled and set to no entry. The later
            // move from -1 to 0 then emits one change, where a freshly filled list already at 0
            // would emit none.
            const QSignalBlocker block(list);
            list->clear();
            list->addItems(items);
            list->setCurrentIndex(-1);
        }
        list->setCurrentIndex(0);
    }
}

void frmCompositeAnims::Update_Mix_Strength() {
    // Example: a slider at 30 gives StoredPercent 30 and MainPercent 70, and the label reads 70%
    // Main, 30% Stored.
    StoredPercent = static_cast<int16_t>(Slider1->value());
    MainPercent = static_cast<int16_t>(100 - StoredPercent);
    Label5->setText(QStringLiteral("Mix Strength\n(%1% Main, %2% Stored)").arg(MainPercent).arg(StoredPercent));
}

void frmCompositeAnims::Show_Mask_Controls() {
    const bool shown = cboAlphaOptions->currentText() == kLoadAnimatedAlpha;
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(cmdLoadMask), static_cast<QWidget*>(ImageBox)})
        w->setVisible(shown);
}

void frmCompositeAnims::cmdLoadMask_Click() {
    guarded([this] {
        // MaskPath takes whatever is returned, even an empty path or one that is not a file;
        // checks refuses such a path later.
        MaskPath = host_.Quo_RequestFile_open(QStringLiteral("Select Animated Alpha Mask"), "", kMaskFilter);
        if (MaskPath.isEmpty() || !QFileInfo(MaskPath).isFile()) {
            Label7->setText(kNoMaskLoaded);
            return;
        }
        try {
            MaskReader mask(MaskPath);
            // Only the first plane is read, and it is drawn as grey by passing it as red, green
            // and blue.
            const ColorPlane P = mask.readPlane();
            Planes_To_Picture(*PreviewBox, *ImageBox, P, P, P);
            Label7->setText(
                QStringLiteral("%1 X %2 at %3 Frames").arg(mask.width()).arg(mask.height()).arg(mask.frames()));
        } catch (...) {
            // A damaged file, or one there is no memory to show, is no mask: it is forgotten, and why told.
            MaskPath.clear();
            Label7->setText(kNoMaskLoaded);
            throw;
        }
    });
}

bool frmCompositeAnims::checks() {
    if (!readChosenSlot()) return false;
    // When no mask file is chosen, a readable slot is enough.
    if (cboAlphaOptions->currentText() != kLoadAnimatedAlpha) return true;
    if (MaskPath.isEmpty() || !QFileInfo(MaskPath).isFile()) {
        host_.Quo_MessageBox(QStringLiteral("Please Select an Animated Mask"));
        return false;
    }
    const MaskReader checked(MaskPath);  // a damaged file is refused here, before the undo
    return true;
}

void frmCompositeAnims::run(const RunSnapshot&) {
    // A text not found in kModes gives -1, and nothing runs. Example: Multiply is index 3, so it
    // runs as mode 4 with kModeKernels[2].
    const qsizetype mode = kModes.indexOf(readSettings(*this, kControls).mode);
    if (mode >= 0) Composite_Frames(static_cast<int16_t>(mode + 1));
}

void frmCompositeAnims::Composite_Frames(int16_t mode) {
    cached_ = host_.Quo_GetTotalFrames();
    const QString alpha = cboAlphaOptions->currentText();
    const int32_t H = host_.Quo_BufferHeight(), W = host_.Quo_BufferWidth();
    RgbPlanes frame, blend;
    // A starts as a zero plane of the picture's size and is used only when a mask is chosen.
    ColorPlane A(W, H);
    {
        // masks is declared before slot, so the slot file closes first and the parked files are
        // removed next, both before the host goes to frame 0.
        ParkedMasks masks(host_.Quo_GetTempDir(), W, H);
        // The mask is parked before the stored animation is opened and before any frame is
        // changed.
        if (alpha == kLoadAnimatedAlpha) masks.park(MaskPath);
        StoredAnimation slot(slotFilePath(SelectedSlot));
        // The host's alpha plane is read once, at whatever frame is current, and the same plane
        // serves every frame.
        if (alpha == kUseAlphaChannel) A = host_.Quo_GetABuffer();
        // Example: 30 animation frames and 12 stored give n = 12, and frames 12 .. 29 are never
        // visited.
        const int32_t n = std::min(host_.Quo_GetTotalFrames(), slot.frames());
        for (int32_t k = 0; k < n; ++k) {
            host_.Quo_GotoFrame(k);
            // frame is host frame k, and blend is the next stored frame in file order, scaled to W
            // x H.
            frame = host_.getBuffer();
            blend = fitStored(slot.readFrame(), W, H);
            // Modes 2 .. 6 run their kernel on blend and frame before the mix; mode 1 goes
            // straight to the mix at StoredPercent.
            if (mode >= 2 && mode <= 6)
                (*kModeKernels[mode - 2])(blend.R.data(), blend.G.data(), blend.B.data(), frame.R.data(),
                                          frame.G.data(), frame.B.data(), W, H);
            kern::MixBuffers(blend.R.data(), blend.G.data(), blend.B.data(), frame.R.data(), frame.G.data(),
                             frame.B.data(), StoredPercent, W, H);
            // The unmasked result is taken from blend and the masked one from frame, as the final
            // setBuffer chooses.
            const bool masked = alpha == kUseAlphaChannel || alpha == kLoadAnimatedAlpha;
            if (masked) {
                // Mask frame k comes from its parked file, or is a zero plane past the mask's last
                // frame.
                if (alpha == kLoadAnimatedAlpha) A = masks.plane(k);
                kern::AlphaMix(frame.R.data(), frame.G.data(), frame.B.data(), blend.R.data(), blend.G.data(),
                               blend.B.data(), A.data(), W, H);
            }
            host_.setBuffer(std::move(masked ? frame : blend));  // both are made anew each frame
        }
    }
    // The host ends on frame 0, redrawn.
    host_.Quo_GotoFrame(0);
    host_.Quo_Refresh();
}

}  // namespace lv
