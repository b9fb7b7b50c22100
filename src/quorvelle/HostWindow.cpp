#include "quorvelle/HostWindow.h"

#include "gif/GifRoom.h"
#include "gif/Refusal.h"
#include "quorvelle/FailureText.h"
#include "quorvelle/ImageFile.h"
#include "quorvelle/PaintThreads.h"
#include "quorvelle/Pictures.h"
#include "quorvelle/Quorvelle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvelle {


HostWindow::HostWindow(Quorvelle& host, QWidget* parent) : QMainWindow(parent), host_(host) {
    keepPaintThreads();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    picture_ = new QLabel(central);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumSize(320, 240);
    layout->addWidget(picture_, 1);

    auto* row = new QHBoxLayout;
    play_ = new QPushButton(tr("Play"), central);
    scrub_ = new QSlider(Qt::Horizontal, central);
    frameLabel_ = new QLabel(central);
    row->addWidget(play_);
    row->addWidget(scrub_, 1);
    row->addWidget(frameLabel_);
    layout->addLayout(row);
    setCentralWidget(central);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->hide();
    status_ = new QProgressBar(this);
    status_->setRange(0, 100);
    status_->hide();
    statusBar()->addPermanentWidget(status_);
    statusBar()->addPermanentWidget(progress_);

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &HostWindow::playStep);
    connect(play_, &QPushButton::clicked, this, [this] {
        if (timer_->isActive()) stopPlayback();
        else if (host_.model().totalFrames() > 1) {
            timer_->start();
            play_->setText(tr("Stop"));
        }
    });
    // A zero timer rather than a posted event, so that nothing which drops queued events after a run loses it.
    follow_ = new QTimer(this);
    follow_->setSingleShot(true);
    follow_->setInterval(0);
    connect(follow_, &QTimer::timeout, this, [this] {
        if (!host_.locked()) refresh();  // the unlock asks again
    });
    connect(scrub_, &QSlider::valueChanged, this, [this](int v) {
        if (host_.locked() || v == host_.model().currentFrame()) return;
        host_.model().gotoFrame(v);
        refresh();
    });

    buildMenus();
    host_.setView(this);
    title(host_.pictureName());
    refresh();
    resize(720, 600);
}

HostWindow::~HostWindow() {
    if (Quorvelle::isRunning() && &Quorvelle::running() == &host_) host_.setView(nullptr);
}

void HostWindow::closeEvent(QCloseEvent* e) {
    if (!closing) return QMainWindow::closeEvent(e);
    e->ignore();  // the program ends itself, once the user agrees
    closing();
}

void HostWindow::buildMenus() {
    const QString images = QStringLiteral("Images|*.gif;*.png;*.bmp;*.jpg;*.jpeg|All files|*");
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), this, guarded([this, images] {
        if (!host_.mayLoseWork(WorkLoss::OpenFile)) return;
        const QString path = host_.ui().requestFileOpen(tr("Open"), QString(), images);
        if (!path.isEmpty()) openFile(path);
    }));
    file->addAction(tr("Open into &Swap Buffer..."), this, guarded([this, images] {
        const QString path = host_.ui().requestFileOpen(tr("Open into Swap Buffer"), QString(), images);
        if (!path.isEmpty()) openSwapFile(path);
    }));
    file->addAction(tr("&Quit"), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Undo"), this, guarded([this] { host_.undo(); }));
    edit->addAction(tr("E&xchange Main and Swap"), this, guarded([this] {
        host_.model().exchangeSwap();
        refresh();
    }));
    QMenu* colours = menuBar()->addMenu(tr("&Colours"));
    colours->addAction(tr("&Primary..."), this, guarded([this] { pickColor(true); }));
    colours->addAction(tr("&Secondary..."), this, guarded([this] { pickColor(false); }));
}

std::function<void()> HostWindow::guarded(std::function<void()> command) {
    // A command's failure is told in a box: no exception may leave Qt's event handling.
    return [this, command = std::move(command)] {
        try {
            try {
                command();
            } catch (const std::exception& e) {
                host_.ui().messageBox(failureText(e));
            }
        } catch (...) {
        }
        refresh();
    };
}

namespace {

// What the host makes beside the decoded frames of a GIF: the copy of its first frame, the swap buffer fitted to
// it and the alpha plane; and the memory free now.
lv::GifRoom gifRoom(const lv::GifScan& gif) {
    return {Model::kLargestSide, Model::kLargestSide, Model::kMostFrames,
            Model::newBufferBytes(gif.width, gif.height), lv::freeMemory()};
}

// The memory a picture's planes take, `planes` of them.
uint64_t planesCost(QSize size, uint64_t planes) {
    return lv::planeBlocksCost(lv::ColorPlane::byteCount(size.width(), size.height()), planes);
}

}  // namespace

bool HostWindow::openFile(const QString& path) {
    std::vector<lv::RgbPlanes> frames;
    bool damaged = false;
    const lv::GifBytes bytes(path);
    const lv::GifScan gif = lv::scanGif(bytes);
    size_t count = 0;
    try {
        if (!(gif.isGif ? readGif(path, bytes, gif, frames, damaged) : readImage(path, frames))) return false;
        count = frames.size();
        lv::RgbPlanes first = count == 1 ? std::move(frames.front()) : frames.front();
        if (count == 1) frames.clear();
        host_.model().load(std::move(first), std::move(frames));
    } catch (const HostError& e) {
        host_.ui().messageBox(QString::fromStdString(e.what()));
        return false;
    } catch (const std::bad_alloc&) {
        // The load changes nothing when it fails; what was read so far goes before the message.
        std::vector<lv::RgbPlanes>().swap(frames);
        const QString name = QFileInfo(path).fileName();
        host_.ui().messageBox(gif.isGif ? lv::gifOutOfMemory(name, gif, bytes.size(), gifRoom(gif))
                                        : cannotReadForMemory(name));
        return false;
    }
    host_.setFileName(path);
    host_.setPictureName(QFileInfo(path).fileName());
    host_.workSaved();
    refresh();
    if (damaged) {
        const QString read = count == 1 ? tr("1 frame was read") : tr("%1 frames were read").arg(count);
        host_.ui().messageBox(tr("%1 is damaged: %2.").arg(host_.pictureName(), read));
    }
    return true;
}

// A GIF is read with the program's own reader, the one its import uses, after its size, frame count and memory
// have been weighed against what the host holds and the memory free now.
bool HostWindow::readGif(const QString& path, const lv::GifBytes& bytes, const lv::GifScan& gif,
                         std::vector<lv::RgbPlanes>& frames, bool& damaged) {
    if (gif.frames < 1 || gif.width < 1 || gif.height < 1) {
        host_.ui().messageBox(tr("Cannot read %1: %2").arg(path, tr("it holds no frame")));
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    const lv::GifRoom room = gifRoom(gif);
    const QString refusal = lv::gifRefusal(name, gif, bytes.size(), room);
    if (!refusal.isEmpty()) {
        host_.ui().messageBox(refusal);
        return false;
    }
    try {
        lv::GifFrames read = lv::decodeGif(bytes, gif);
        frames = std::move(read.frames);
        damaged = read.damaged;
    } catch (const std::bad_alloc&) {
        frames.clear();
        host_.ui().messageBox(lv::gifOutOfMemory(name, gif, bytes.size(), room));
        return false;
    }
    lv::giveBackFreedMemory();  // what decoding worked with, before the host makes its new picture
    if (frames.empty()) host_.ui().messageBox(tr("Cannot read %1: %2").arg(path, tr("it holds no frame")));
    return !frames.empty();
}

// What the window's redraw after a command makes: the view's picture and the pixmap made of it.
uint64_t HostWindow::viewBytes() const {
    const QSize view = picture_->size().expandedTo(QSize(1, 1));
    return 8 * static_cast<uint64_t>(view.width()) * static_cast<uint64_t>(view.height());
}

// Any other image through Qt's reader, every frame of an animation, once it is weighed: each frame's planes, and
// beside them the larger of what Qt decodes into and what the host makes once that is let go (the swap buffer
// fitted anew and the alpha plane, with frames the copy of the first as the picture too, and the redrawn view).
bool HostWindow::readImage(const QString& path, std::vector<lv::RgbPlanes>& frames) {
    ImageFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (const QSize size = file.size(); size.isValid()) {
        QString refusal = lv::sizeRefusal(name, size.width(), size.height(), Model::kLargestSide, Model::kLargestSide);
        if (refusal.isEmpty())
            refusal = file.refusal(planesCost(size, 3), planesCost(size, file.frames() > 1 ? 7 : 4) + viewBytes());
        if (!refusal.isEmpty()) {
            host_.ui().messageBox(refusal);
            return false;
        }
    }
    if (!file.read([&](const QImage& img) { frames.push_back(imagePlanes(img)); }) || frames.front().W() < 1) {
        frames.clear();
        host_.ui().messageBox(file.failure());
        return false;
    }
    return true;
}

// The first frame, once weighed as readImage weighs it: its planes, and beside them the larger of what Qt decodes
// into and the planes fitted to the picture's size with the redrawn view.
bool HostWindow::openSwapFile(const QString& path) {
    const int W = host_.model().width(), H = host_.model().height();
    const QString name = QFileInfo(path).fileName();
    ImageFile file(path, false);
    if (const QSize size = file.size(); size.isValid()) {
        const QString refusal = file.refusal(planesCost(size, 3), planesCost(QSize(W, H), 3) + viewBytes());
        if (!refusal.isEmpty()) {
            host_.ui().messageBox(refusal);
            return false;
        }
    }
    lv::RgbPlanes read;
    try {
        if (!file.read([&](const QImage& img) { read = imagePlanes(img); }) || read.W() < 1) {
            host_.ui().messageBox(file.failure());
            return false;
        }
        if (W < 1 || H < 1) {
            host_.ui().messageBox(tr("The picture has no pixels to fit %1 to").arg(name));
            return false;
        }
        host_.model().setSwapPicture(fitted(std::move(read), W, H));
    } catch (const std::bad_alloc&) {
        read = lv::RgbPlanes();
        host_.ui().messageBox(cannotReadForMemory(name));
        return false;
    }
    return true;
}

void HostWindow::pickColor(bool primary) {
    const int32_t c = primary ? host_.primaryColor() : host_.secondaryColor();
    const QColor chosen = QColorDialog::getColor(QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255), this);
    if (!chosen.isValid()) return;
    const int32_t packed = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    primary ? host_.setPrimaryColor(packed) : host_.setSecondaryColor(packed);
}

void HostWindow::updateScrubber() {
    const int n = host_.model().totalFrames();
    const QSignalBlocker block(scrub_);
    scrub_->setRange(0, std::max(0, n - 1));
    scrub_->setValue(host_.model().currentFrame());
    scrub_->setEnabled(n > 0);
    play_->setEnabled(n > 1);
    frameLabel_->setText(n > 0 ? tr("Frame %1 of %2").arg(host_.model().currentFrame() + 1).arg(n) : tr("No frames"));
}

void HostWindow::refresh() {
    // Only what the view shows is drawn, at the view's size: a picture of any size costs the view's pixels. An
    // image or a pixmap there is no memory for leaves a plain view, never an exception out of a handler.
    try {
        const Model& m = host_.model();
        const QImage img = viewPixels(m.current(), host_.alphaShown() ? &m.alpha() : nullptr,
                                      picture_->size().expandedTo(QSize(1, 1)));
        const QPixmap pm = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
        if (pm.isNull()) picture_->clear();
        else picture_->setPixmap(pm);
        updateScrubber();
    } catch (const std::exception&) {
        picture_->clear();
    }
}

void HostWindow::modelChanged() { follow_->start(); }

void HostWindow::showScrub(int, int) { refresh(); }

void HostWindow::progress(int percent) {
    frameWork_ = 0;
    progress_->setRange(0, 100);
    progress_->setFormat(QStringLiteral("%p%"));
    progress_->setVisible(percent > 0);
    progress_->setValue(std::clamp(percent, 0, 100));
    showStatusBar();
}

void HostWindow::status(int percent) {
    if (frameWork_ > 0) progress(0);
    status_->setFormat(tr("Working: %1%").arg(percent));
    status_->setValue(std::clamp(percent, 0, 100));
    status_->show();
    showStatusBar();
}

void HostWindow::runAt(int frame, int count) {
    if (count <= 0) {
        if (frameWork_ > 0) progress(0);
        return;
    }
    // Only forward: a return to the first frame at the end of a run is no step of its work.
    frameWork_ = std::max(frameWork_, std::clamp(frame + 1, 1, count));
    progress_->setRange(0, count);
    progress_->setFormat(tr("Frame %v of %m"));
    progress_->setValue(frameWork_);
    progress_->show();
    showStatusBar();
}

void HostWindow::statusClose() {
    status_->hide();
    showStatusBar();
}

void HostWindow::showStatusBar() {
    // A longer text or a display shown asks for a new layout through the event loop, which a run passes over
    // to paint: lay the bar out now, so that what is painted is whole.
    if (QLayout* l = statusBar()->layout()) l->activate();
}

void HostWindow::busyPointer(bool on) {
    if (on == pointerBusy_) return;
    pointerBusy_ = on;
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void HostWindow::alphaShown(bool) { refresh(); }

void HostWindow::title(const QString& name) { setWindowTitle(QStringLiteral("Quorvelle - ") + name); }

void HostWindow::stopPlayback() {
    timer_->stop();
    play_->setText(tr("Play"));
}

void HostWindow::playStep() {
    const int n = host_.model().totalFrames();
    if (host_.locked() || n < 2) return;  // never move the frame under a running effect
    host_.model().gotoFrame((host_.model().currentFrame() + 1) % n);
    refresh();
}

}  // namespace quorvelle
