/*
 * Builds the animated GIF export dialog and exports in one of two ways. With a global delay and no
 * transparent colour, the shared one-shot export takes every frame at once. Otherwise
 * Export_Gif_Per_Frame builds a served script in which each frame's bitmap becomes a GIF as soon
 * as it is written, while ordinary lines add those GIFs to the output in frame order. FrameDelays
 * holds one delay per host frame and is reset to zeros whenever the list is refilled.
 */
#include "exchange/frmSave2AnimGif.h"

#include "core/DIB_Commands.h"
#include "core/FormLayout.h"
#include "core/HostRelease.h"
#include "core/Theme.h"
#include "core/VbText.h"
#include "dialog/InputBox.h"
#include "exchange/ConverterScript.h"
#include "exchange/Exports.h"

#include <algorithm>

namespace lv {

namespace {

const ExportFile kGif{QStringLiteral("Save animated gif"), QStringLiteral("gif(*.gif)|*.gif"), QStringLiteral("gif"),
                     QStringLiteral("a GIF file")};

// The name of frame i's temporary file: tempName(3, "gif") is "temp3.gif".
QString tempName(int32_t i, const QString& ext) { return QStringLiteral("temp%1.%2").arg(i).arg(ext); }

}  // namespace

frmSave2AnimGif::frmSave2AnimGif() : ExportDialog(QStringLiteral("Export Animation to Animated Gif"), 4320, 3660, 3000) {
    Label3 = new QLabel(QStringLiteral("Global Settings"), this);
    Label3->setGeometry(twipsRect(120, 120, 2415, 255));
    Shape1 = new QFrame(this);
    Shape1->setGeometry(twipsRect(60, 360, 4200, 1335));
    Shape1->setFrameShape(QFrame::Box);
    chkGlobalDelay = new QCheckBox(QStringLiteral(" Global Frame Delay (1/100th second)"), this);
    chkGlobalDelay->setGeometry(twipsRect(180, 480, 3135, 255));
    txtDelay = new QLineEdit(QStringLiteral("0"), this);
    txtDelay->setGeometry(twipsRect(3420, 450, 735, 315));
    Label2 = new QLabel(QStringLiteral("Loops (Enter 0 for infinite looping)"), this);
    Label2->setGeometry(twipsRect(180, 870, 3135, 255));
    txtLoops = new QLineEdit(QStringLiteral("0"), this);
    txtLoops->setGeometry(twipsRect(3420, 840, 735, 315));
    chkGifTransparent = new QCheckBox(QStringLiteral("Use Primary Color as Transparent Color?"), this);
    chkGifTransparent->setGeometry(twipsRect(180, 1290, 3975, 255));
    Label1 = new QLabel(QStringLiteral("Individual Frame Settings"), this);
    Label1->setGeometry(twipsRect(120, 1800, 2415, 255));
    Shape2 = new QFrame(this);
    Shape2->setGeometry(twipsRect(60, 2040, 4200, 735));
    Shape2->setFrameShape(QFrame::Box);
    cboFrameList = new QComboBox(this);
    cboFrameList->setGeometry(twipsRect(180, 2220, 2655, 315));
    cmdSetDelay = new QPushButton(QStringLiteral("Set Delay"), this);
    cmdSetDelay->setGeometry(twipsRect(2940, 2205, 1215, 345));
    TempPic = new PictureBox(this, 0);
    TempPic->hide();

    connect(chkGlobalDelay, &QCheckBox::clicked, this, [this] { guarded(host_, [this] { chkGlobalDelay_Click(); }); });
    connect(cmdSetDelay, &QPushButton::clicked, this, [this] { guarded(host_, [this] { cmdSetDelay_Click(); }); });
    ActivationTracker::instance();

    Form_Load({txtDelay, txtLoops, Label1, Label2, Label3, chkGifTransparent, chkGlobalDelay, cboFrameList});
    for (QFrame* shape : {Shape1, Shape2}) {
        QPalette p = shape->palette();
        p.setColor(QPalette::WindowText, packedColor(16777215));  // white borders
        shape->setPalette(p);
    }
    // The list is filled here and again on each activation, so it follows the host's frame count;
    // each refill sets every per-frame delay back to 0.
    Fill_Frame_List();
}

QString frmSave2AnimGif::frameEntry(int32_t i, int32_t delay) {
    return QStringLiteral("Frame: %1 (Delay = %2)").arg(i).arg(delay);
}

void frmSave2AnimGif::Form_Activate() { Fill_Frame_List(); }

void frmSave2AnimGif::Fill_Frame_List() {
    const int32_t F = host_.Quo_GetTotalFrames();
    cboFrameList->clear();
    // A negative frame count gives an empty list rather than a huge vector.
    FrameDelays.assign(static_cast<size_t>(std::max(F, 0)), 0);
    for (int32_t i = 0; i < F; ++i) cboFrameList->addItem(frameEntry(i, 0));
    // With no frames nothing is selected, and cmdSetDelay_Click then returns at once.
    cboFrameList->setCurrentIndex(F > 0 ? 0 : -1);
}

// Per-frame delays are not used while the global delay is ticked, so their button is disabled
// then.
void frmSave2AnimGif::chkGlobalDelay_Click() { cmdSetDelay->setEnabled(!chkGlobalDelay->isChecked()); }

void frmSave2AnimGif::cmdSetDelay_Click() {
    const int k = cboFrameList->currentIndex();
    if (k < 0 || k >= static_cast<int>(FrameDelays.size())) return;  // no frames: nothing to set
    const QString answer = InputBox(this, QStringLiteral("Set Delay for Frame #%1").arg(k), "Lumvane", "0");
    if (answer.trimmed().isEmpty()) return;  // cancelled
    // A delay the file can hold, rounded halves to even; any other text is told of and changes nothing.
    const std::optional<int32_t> v = typedNumberIn(answer, 0, 32767);
    if (!v) return host_.Quo_MessageBox(QStringLiteral("The delay of Frame #%1 must be from 0 to 32767.").arg(k));
    // The stored delay and the list entry change together: frame 2 set to 15 reads "Frame: 2
    // (Delay = 15)".
    FrameDelays[static_cast<size_t>(k)] = *v;
    cboFrameList->setItemText(k, frameEntry(k, *v));
}

void frmSave2AnimGif::save() {
    const auto values = framesDelayAndLoops(host_, *txtDelay, *txtLoops);
    // An empty result ends save with nothing exported.
    if (!values) return;
    DelayValue = values->delay;
    LoopCount = values->loops;
    // The single converter call is used only with one delay for every frame and no transparent
    // colour; any other mix goes frame by frame.
    if (!chkGifTransparent->isChecked() && chkGlobalDelay->isChecked()) return Export_Gif_Adjoin();
    // Delays are narrowed to int16_t below, so a frame delay above 32767 stops the export with a
    // message naming the frame.
    if (!chkGlobalDelay->isChecked())
        for (size_t i = 0; i < FrameDelays.size(); ++i)
            if (FrameDelays[i] > 32767)
                return host_.Quo_MessageBox(QStringLiteral("The delay of Frame #%1 must be from 0 to 32767.").arg(i));
    Export_Gif_Per_Frame();
}

void frmSave2AnimGif::Export_Gif_Adjoin() { exportOneShot(DelayValue, LoopCount, *TempPic, kGif); }

void frmSave2AnimGif::Export_Gif_Per_Frame() {
    HostObject host;
    const int32_t F = host.Quo_GetTotalFrames();
    const QString out = requestOutput(host, kGif);
    if (out.isEmpty()) return;
    const QString T = workFolder(host, out);
    if (T.isEmpty()) return;
    const QString converted = exportOutputName(kGif);
    // Beside the GIFs it writes, the converter keeps the record of their last frames (".frame"), for the frames
    // added after them to be written as the rectangles in which they differ.
    RunFiles files(T, {"GifConvert.sh", "temp*.bmp", "temp*.gif", "temp*.gif.frame", converted, converted + ".frame"});
    const int32_t c = host.Quo_getPrimaryColor();
    // The primary colour, red in the low byte, is quoted for the shell: 0x336699 gives
    // "rgb(153,102,51)".
    const QString rgb = QStringLiteral("\"rgb(%1,%2,%3)\"").arg(c & 255).arg((c & 65280) / 256).arg((c & 16711680) / 65536);

    // DelayValue is overwritten for each frame below, so the global delay is kept here; after the
    // loop DelayValue holds the last frame's delay.
    const int16_t globalDelay = DelayValue;
    QStringList conversions, assemblies;
    for (int32_t i = 0; i < F; ++i) {
        if (chkGifTransparent->isChecked())
            conversions << QStringLiteral(R"("$1" %1 -background %2  -transparent %2 %3)")
                               .arg(tempName(i, "bmp"), rgb, tempName(i, "gif"));
        else
            conversions << QStringLiteral(R"("$1" %1 %2)").arg(tempName(i, "bmp"), tempName(i, "gif"));
        DelayValue =
            chkGlobalDelay->isChecked() ? globalDelay : static_cast<int16_t>(FrameDelays[static_cast<size_t>(i)]);
        // The first frame starts the output from temp0.gif. Each later line reads the output,
        // appends its frame's GIF and writes the output back, so these lines depend on running in
        // frame order.
        if (i == 0)
            assemblies << QStringLiteral(R"("$1" -dispose previous -delay %1 -loop %2 +page %3 %4)")
                              .arg(DelayValue)
                              .arg(LoopCount)
                              .arg(tempName(0, "gif"), converted);
        else
            assemblies << QStringLiteral(R"("$1" -dispose previous %1 -delay %2 -loop %3 +page %4 %1)")
                              .arg(converted)
                              .arg(DelayValue)
                              .arg(LoopCount)
                              .arg(tempName(i, "gif"));
    }
    // The script runs while the bitmaps are written: each frame's conversion, started ahead, runs once its
    // bitmap is written, beside the adding of the frames to the output in frame order.
    ConverterScript script(T, "GifConvert.sh");
    std::vector<int> started;
    // Conversions are added in frame order, so each one's ahead number equals its frame's index.
    for (const QString& line : conversions) started.push_back(script.addAhead(line));
    // Assembly i waits for conversion i and, being an ordinary line, for assembly i-1 as well.
    for (int32_t i = 0; i < F; ++i) script.addLine(assemblies[i], started[static_cast<size_t>(i)]);
    for (const char* pattern : {"temp*.gif", "temp*.bmp"}) script.addRemoval(pattern);
    if (!startExport(host, script, out)) return;
    // Progress reaches 50 while the bitmaps are written; with F = 4, frame 1 reports 25 before its
    // bitmap is saved. ready() after each bitmap lets that frame's conversion run.
    for (int32_t i = 0; i < F; ++i) {
        host.Quo_SetProgress(static_cast<double>(i + 1) / F * 50);
        Save_Frame_Bitmap(*TempPic, i);
        script.ready();
    }
    // Progress follows the frames as they are added to the output (their conversions ran ahead).
    for (int32_t i = 0; i < F; ++i) {
        // linesEnded counts the ordinary lines (the assemblies) that have ended; a failed wait
        // stops the progress but not the finishing.
        if (!script.waitFor([&] { return script.linesEnded() > i; })) break;
        host.Quo_SetProgress(50 + static_cast<double>(i + 1) / F * 50);
    }
    // The work is marked saved only when finishExport reports success.
    if (finishExport(host, script, T + u'/' + converted, out)) host.workSaved();
}

}  // namespace lv
