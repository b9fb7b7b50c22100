#pragma once
// The stand-in host's own window: the current picture, a frame scrubber with play and stop, the progress
// bar and status display, File > Open of an image or animated GIF and Open into Swap Buffer, Edit > Undo and
// Exchange Main and Swap, and the two colours.
#include "quorvelle/Pictures.h"
#include "quorvelle/HostUi.h"

#include <QImage>
#include <QMainWindow>
#include <functional>
#include <vector>

namespace lv {
class GifBytes;
struct GifScan;
}
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

namespace quorvelle {

class Quorvelle;

class HostWindow : public QMainWindow, public HostView {
    Q_OBJECT
public:
    explicit HostWindow(Quorvelle& host, QWidget* parent = nullptr);
    ~HostWindow() override;

    // Opens an image or an animated GIF as the new picture; false (and a message) when it can't be read.
    bool openFile(const QString& path);
    // Reads an image (an animation's first frame) into the swap buffer, scaled to the picture's W x H;
    // false (and a message) when it can't be read.
    bool openSwapFile(const QString& path);

    // Called in place of the window's close, when set: the window stays until the program ends.
    std::function<void()> closing;

    QSlider* scrubber() const { return scrub_; }
    QLabel* frameLabel() const { return frameLabel_; }
    QLabel* pictureView() const { return picture_; }
    QProgressBar* progressBar() const { return progress_; }
    QProgressBar* statusDisplay() const { return status_; }

    // HostView
    void modelChanged() override;
    void refresh() override;
    void showScrub(int frame, int count) override;
    void progress(int percent) override;
    void status(int percent) override;
    void statusClose() override;
    void runAt(int frame, int count) override;
    void busyPointer(bool on) override;
    void alphaShown(bool on) override;
    void title(const QString& name) override;
    void stopPlayback() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenus();
    std::function<void()> guarded(std::function<void()> command);
    void updateScrubber();
    void showStatusBar();
    void pickColor(bool primary);
    bool readGif(const QString& path, const lv::GifBytes& bytes, const lv::GifScan& gif,
                 std::vector<lv::RgbPlanes>& frames, bool& damaged);
    bool readImage(const QString& path, std::vector<lv::RgbPlanes>& frames);
    uint64_t viewBytes() const;
    void playStep();

    Quorvelle& host_;
    QLabel* picture_;
    QSlider* scrub_;
    QLabel* frameLabel_;
    QPushButton* play_;
    QProgressBar* progress_;
    QProgressBar* status_;
    int frameWork_ = 0;  // the frame a run shows as its place, counted from 1; 0 while none is shown
    QTimer* timer_;
    QTimer* follow_;  // shows the model again once the event loop runs
    bool pointerBusy_ = false;
};

}  // namespace quorvelle
