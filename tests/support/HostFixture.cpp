/*
 * Gives each test a host whose settings go to a throwaway folder, with scripted boxes and a
 * temporary folder for files. The constructor redirects settings and registers the new host as the
 * running one, and the destructor unregisters it before the members are destroyed. makeAnimation
 * loads a picture with frames whose colours are set by animationFrame.
 */
#include "support/HostFixture.h"

#include "support/Planes.h"

namespace lvtest {

HostFixture::HostFixture() {
    // Settings go to a folder of the test's own, never to the user's.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    host = std::make_unique<quorvelle::Quorvelle>(ui, tempDir.path(), tempDir.path());
    // Registered here and cleared in the destructor, whose body runs before the member `host` is
    // destroyed.
    quorvelle::Quorvelle::setRunning(host.get());
}

HostFixture::~HostFixture() {
    quorvelle::Quorvelle::setRunning(nullptr);
    // A box that found no queued answer fails the test here.
    EXPECT_FALSE(ui.starved) << "a box was shown with no answer queued";
}

// Frame 2 is the solid colour 21, 22, 23.
lv::RgbPlanes animationFrame(int32_t W, int32_t H, int i) { return solid(W, H, 10 * i + 1, 10 * i + 2, 10 * i + 3); }

void HostFixture::makeAnimation(int32_t W, int32_t H, int frames) {
    auto& m = host->model();
    m.newBuffer(W, H);
    std::vector<lv::RgbPlanes> fs;
    for (int i = 0; i < frames; ++i) fs.push_back(animationFrame(W, H, i));
    // With no frames, the picture loaded is plain white.
    const lv::RgbPlanes first = frames > 0 ? fs.front() : solid(W, H, 255, 255, 255);
    m.load(first, std::move(fs));
}

}  // namespace lvtest
