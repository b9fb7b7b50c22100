#include "masks/AnimMask.h"

#include "core/DIB_Commands.h"
#include "dialog/Layout.h"
#include "kernels/Kernels.h"
#include "masks/MaskFile.h"
#include "masks/MaskScale.h"
#include "run/SourceKind.h"
#include "run/SourcePlanes.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lv {

namespace {

const OwnControls<MaskSourceDialog, MaskSourceSettings> kControls = maskSourceControls(2220, 6);

// The mask's own controls, which the form makes after the lists.
const OwnControls<frmAnimMask, MaskSourceSettings> kMaskControls{
    {LV_OWN(frmAnimMask, cmdLoadMask), "Load Mask", 120, 480, 1455, 375, 5},
    {LV_OWN(frmAnimMask, Label4), "Mask Information", 1800, 480, 2775, 255},
    {LV_OWN(frmAnimMask, Label5), "No Mask Loaded", 1800, 780, 2775, 255},
    {LV_OWN(frmAnimMask, ImageBox), "", 120, 960, 1455, 1095},
};

// In list order.
const QStringList kAnimMaskSources{kMainBuffer, kSwap, kPrimaryColor, kNegative, kGreyScale, kRedChannel,
                                   kGreenChannel, kBlueChannel, kRedGreenChannels, kRedBlueChannels,
                                   kGreenBlueChannels, kWhiteNoise, kBlur};

const QString kLoadHint = QStringLiteral("\n\nPlease Load an Animated Mask to Proceed");

bool isFile(const QString& path) { return QFileInfo(path).isFile(); }

// A source made for the frame in hand: the frame itself, the swap buffer, the primary colour, or the frame
// filtered (ten box-blur passes for "Blur", pure noise for the TV snow).
RgbPlanes animMaskSource(HostObject& host, const QString& text, int32_t W, int32_t H) {
    if (std::optional<RgbPlanes> fixed = makeMaskSource(host, text, W, H)) return std::move(*fixed);
    if (!kAnimMaskSources.contains(text)) throw std::invalid_argument("no mask source " + text.toStdString());
    RgbPlanes p = host.getBuffer();
    if (text == kWhiteNoise) kern::WhiteNoise(p.R.data(), p.G.data(), p.B.data(), 100, W, H);
    else if (text == kBlur)
        for (int pass = 0; pass < 10; ++pass)
            kern::BoxBlur(p.R.data(), p.G.data(), p.B.data(), p.R.data(), p.G.data(), p.B.data(), W, H);
    else applySourceFilter(p, text, W, H);
    return p;
}

// The mask frames a range of n frames uses, scaled to the picture: frame k serves the frames k, k + Fm, ...
// Frames past the n-th would never be used and are not kept.
std::vector<ColorPlane> maskStack(const QString& path, int32_t W, int32_t H, int32_t n) {
    MaskReader mask(path);
    std::vector<ColorPlane> stack;
    const int32_t used = std::min(mask.frames(), std::max(n, 1));
    for (int32_t k = 0; k < used; ++k) stack.push_back(scaleMask(mask.readPlane(), W, H));
    return stack;
}

}  // namespace

const OwnControls<frmAnimMask, MaskSourceSettings>& frmAnimMask::maskControls() { return kMaskControls; }

const OwnControls<MaskSourceDialog, MaskSourceSettings>& frmAnimMask::controls() { return kControls; }

void AnimMask(const QString& path, const RunSnapshot& settings, const MaskSourceSettings& sources) {
    HostObject host;
    const int32_t H = host.Quo_BufferHeight(), W = host.Quo_BufferWidth();
    const int32_t start = settings.startIndex, end = settings.endIndex;
    const std::vector<ColorPlane> stack = maskStack(path, W, H, end - start + 1);
    const QString& lighter = sources.lighter;
    const QString& darker = sources.darker;
    ColorPlane alpha(W, H);
    size_t k = 0;
    for (int32_t f = start; f <= end; ++f) {
        host.Quo_GotoFrame(f);
        RgbPlanes L = animMaskSource(host, lighter, W, H);
        const RgbPlanes D = animMaskSource(host, darker, W, H);
        // White in the mask keeps the lighter source, black takes the darker one.
        std::transform(stack[k].px.begin(), stack[k].px.end(), alpha.px.begin(),
                       [](uint8_t m) { return static_cast<uint8_t>(255 - m); });
        kern::AlphaMix(L.R.data(), L.G.data(), L.B.data(), D.R.data(), D.G.data(), D.B.data(), alpha.data(), W, H);
        k = (k + 1) % stack.size();
        host.setBuffer(std::move(L));
    }
}

FrameDescription frmAnimMask::description() {
    using S = ApplyStep;
    return {.formName = "frmAnimMask",
            .caption = "Lumvane - Animated Alpha  Mask",
            .clientWidth = 4695,
            .clientHeight = 4455,
            .layout = joined({
                {
                    {"Label1", "Composite Animation(s) using an Animated Mask", 120, 120, 4455, 255},
                },
                frameLists({.left = 2520, .top = 3060, .listLeft = 3600, .listWidth = 975}),
                {undoBox(3420, 8)},
                buttonRow(3960, 9),
                places(kControls),
                places(kMaskControls),
            }),
            // The undo files are written before the sources are compared.
            .apply = moved(filterApply({S::OwnChecks, S::SourcesDiffer}), S::SaveUndo, S::SourcesDiffer),
            .fillOffers = true};
}

frmAnimMask::frmAnimMask() : MaskSourceDialog(description(), MaskSources{kAnimMaskSources, 0, 1, kControls}) {
    makeControls(*this, kMaskControls);
    cmdLoadMask->setProperty("lvKeepColors", true);  // the theme leaves it its design colours
    ImageBox->setScaledContents(true);
    ImageBox->setProperty("lvKeepColors", true);
    PreviewBox = new PictureBox(this);  // only a surface to draw on, never shown
    PreviewBox->setObjectName(QStringLiteral("PreviewBox"));
    connect(cmdLoadMask, &QPushButton::clicked, this, &frmAnimMask::cmdLoadMask_Click);
    placeControls();
    Form_Load();
}

void frmAnimMask::Form_Load() {
    guarded([this] {
        loadFrame();
        MaskPath = tempDir_;
        Apply_Theme();
        MaskWidth = 0;
        MaskHeight = 0;
    });
}

void frmAnimMask::Apply_Theme() {
    MaskSourceDialog::Apply_Theme();
    Label5->setText(kNoMaskLoaded);
}

void frmAnimMask::showNoMask() {
    Label5->setText(kNoMaskLoaded);
    ImageBox->clear();
}

void frmAnimMask::cmdLoadMask_Click() {
    guarded([this] {
        MaskPath = host_.Quo_RequestFile_open(QStringLiteral("Select Animated Alpha Mask"), "", kMaskFilter);
        showNoMask();  // also what a damaged file leaves
        if (MaskPath.isEmpty() || !isFile(MaskPath)) return;
        MaskReader mask(MaskPath);
        const ColorPlane P = mask.readPlane();
        MaskWidth = mask.width();
        MaskHeight = mask.height();
        MaskFrames = mask.frames();
        Planes_To_Picture(*PreviewBox, *ImageBox, P, P, P);
        Label5->setText(QStringLiteral("%1 X %2 at %3 Frames").arg(MaskWidth).arg(MaskHeight).arg(MaskFrames));
    });
}

bool frmAnimMask::ownStep(ApplyStep step) {
    if (step != ApplyStep::OwnChecks) return MaskSourceDialog::ownStep(step);
    if (cboFrameStart->currentText() == cboFrameEnd->currentText()) {
        host_.Quo_MessageBox(QStringLiteral("Please select more than one frame."));
        return false;
    }
    if (!MaskPath.isEmpty() && !isFile(MaskPath)) {
        host_.Quo_MessageBox(QStringLiteral("File not found!") + kLoadHint);
        return false;
    }
    if (Label5->text() == kNoMaskLoaded) {
        host_.Quo_MessageBox(QStringLiteral("No Mask Loaded!") + kLoadHint);
        return false;
    }
    [[maybe_unused]] const MaskReader check(MaskPath);  // a mask damaged since its loading: refused before the undo
    return true;
}

void frmAnimMask::run(const RunSnapshot& snap) { AnimMask(MaskPath, snap, readSettings(*this, kControls)); }

}  // namespace lv
