#include "quorvelle/Quorvelle.h"

#include "quorvelle/RunHold.h"

#include <QFileInfo>

namespace quorvelle {

namespace {
Quorvelle* g_running = nullptr;
}

Quorvelle::Quorvelle(HostUi& ui, QString tempDir, QString appDir)
    : ui_(&ui), tempDir_(std::move(tempDir)), appDir_(std::move(appDir)) {
    while (tempDir_.size() > 1 && tempDir_.endsWith(u'/')) tempDir_.chop(1);
    workSaved();  // the blank picture it starts with holds nothing to lose
}

Quorvelle::~Quorvelle() {
    if (g_running == this) g_running = nullptr;
}

Quorvelle& Quorvelle::running() {
    if (!g_running) throw HostError("The host application is not running");
    return *g_running;
}
bool Quorvelle::isRunning() { return g_running != nullptr; }
void Quorvelle::setRunning(Quorvelle* host) { g_running = host; }

void Quorvelle::setLocked(bool on) {
    locked_ = on;
    if (!on) changed();  // what changed under the lock is shown now
}

void Quorvelle::setBusyPointer(bool on) {
    busy_ = on;
    view().busyPointer(on);
}

// What a run shows of itself, and its steps through the frames: the windows get their chance to paint
// (RunHold).
void Quorvelle::changed() {
    view().modelChanged();
    RunHold::paintWindows();
}

void Quorvelle::setProgress(int p) {
    runShows(RunShows::Itself);
    progress_ = p;
    view().progress(p);
    RunHold::paintWindows();
}

void Quorvelle::setStatus(int p) {
    runShows(RunShows::Itself);
    statusShown_ = true;
    statusPercent_ = p;
    view().status(p);
    RunHold::paintWindows();
}

void Quorvelle::closeStatus() {
    if (!statusShown_) return;
    statusShown_ = false;
    view().statusClose();
    RunHold::paintWindows();
}

void Quorvelle::refresh() {
    view().refresh();
    RunHold::paintWindows();
}

void Quorvelle::showScrub(int frame, int count) {
    view().showScrub(frame, count);
    RunHold::paintWindows();
}

void Quorvelle::frameWorked(int32_t frame) {
    if (!RunHold::holding() || runShows_ == RunShows::Itself) return;
    runShows(RunShows::Frames);
    view().runAt(frame, model_.totalFrames());
}

// From a run's first progress or status on (even one that clears the bar), it shows itself; what it showed is
// forgotten when the hold ends.
void Quorvelle::runShows(RunShows what) {
    if (!RunHold::holding()) return;
    if (runShows_ == RunShows::Nothing)
        RunHold::whenDone([this] {
            const bool frames = runShows_ == RunShows::Frames;
            runShows_ = RunShows::Nothing;
            if (frames) view().runAt(-1, 0);
        });
    if (runShows_ != RunShows::Itself) runShows_ = what;
}

void Quorvelle::setAlphaShown(bool on) {
    alphaShown_ = on;
    view().alphaShown(on);
}

void Quorvelle::setPictureName(const QString& n) {
    name_ = n;
    const bool internal = n.startsWith(tempDir_ + u'/');
    view().title(QFileInfo(internal && !chosen_.isEmpty() ? chosen_ : n).fileName());
}

void Quorvelle::keepReplaced() noexcept {
    model_.keepReplaced();
    keptName_ = name_;
    keptFileName_ = fileName_;
}

void Quorvelle::restoreReplaced() noexcept {
    if (!model_.restoreReplaced()) return;
    fileName_ = keptFileName_;
    try {
        setPictureName(keptName_);
        view().modelChanged();
    } catch (...) {  // the title and the view follow at the next refresh
        name_ = keptName_;
    }
}

namespace {

// The end of the question, and the button that goes on.
std::pair<QString, QString> lossWords(WorkLoss what) {
    switch (what) {
    case WorkLoss::Quit: return {QStringLiteral("Quit and lose it?"), QStringLiteral("Quit")};
    case WorkLoss::OpenFile: return {QStringLiteral("Open another file and lose it?"), QStringLiteral("Open")};
    case WorkLoss::OpenGif: return {QStringLiteral("Open an animated GIF and lose it?"), QStringLiteral("Open")};
    case WorkLoss::ImportGif:
        return {QStringLiteral("Import an animated GIF and lose it?"), QStringLiteral("Import")};
    case WorkLoss::ImportMask:
        return {QStringLiteral("Import an animated alpha mask and lose it?"), QStringLiteral("Import")};
    case WorkLoss::LoadStored:
        return {QStringLiteral("Load the stored animation and lose it?"), QStringLiteral("Load")};
    }
    return {};
}

}  // namespace

bool Quorvelle::mayLoseWork(WorkLoss what) {
    if (!holdsUnsavedWork()) return true;
    const auto [question, go] = lossWords(what);
    return ui().askLoseWork(QStringLiteral("Quorvelle holds work that has not been exported.\n\n") + question, go);
}

// The copy is made before the undo it replaces is let go: one there is no memory for keeps the earlier undo.
void Quorvelle::saveUndo() {
    std::pair<int32_t, lv::RgbPlanes> kept(model_.currentFrame(), model_.current());
    undo_ = std::move(kept);
}

void Quorvelle::undo() {
    if (!undo_) return;
    // The picture may have changed size or lost frames since; put it back only where it still fits.
    const auto& [frame, pic] = *undo_;
    if (pic.W() != model_.width() || pic.H() != model_.height()) return;
    const int32_t stood = model_.currentFrame();
    if (model_.totalFrames() > 0) {
        if (frame >= model_.totalFrames()) return;
        model_.gotoFrame(frame);
    }
    try {
        model_.setCurrent(pic);
    } catch (...) {  // not put back: the user stays where they stood
        model_.gotoFrame(stood);
        throw;
    }
    view().refresh();
}

void Quorvelle::registerForm(QObject* form) {
    for (const auto& f : forms_)
        if (f == form) return;
    forms_.emplace_back(form);
}

std::vector<QObject*> Quorvelle::forms() const {
    std::vector<QObject*> out;
    for (const auto& f : forms_)
        if (f) out.push_back(f.data());
    return out;
}

}  // namespace quorvelle
