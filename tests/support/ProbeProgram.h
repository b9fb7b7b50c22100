#pragma once
// What every child process of the memory tests stands on: the program as main() makes it (its heap settings, its
// two windows on Qt's offscreen platform, settings of its own), over the scripted boxes and a temporary folder of
// its own, and the figures of /proc/self/status it is measured and capped by.
#include "app/ProgramWindows.h"
#include "core/Allocator.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"
#include "support/ProcessMemory.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

namespace lvtest {

class ProbeProgram {
public:
    ProbeProgram(int& argc, char** argv) : environment_(), app(argc, argv) {
        QApplication::setApplicationName("quorvelle");
        host.emplace(ui, temp.path(), QCoreApplication::applicationDirPath());
        quorvelle::Quorvelle::setRunning(&*host);
        windows.emplace(*host);
        windows->show();
    }
    ~ProbeProgram() {
        windows.reset();
        quorvelle::Quorvelle::setRunning(nullptr);
    }
    ProbeProgram(const ProbeProgram&) = delete;
    ProbeProgram& operator=(const ProbeProgram&) = delete;

    // Runs command from the event loop, as a user's command runs, and lets the loop run what it queued (the windows
    // following the host) before it returns. Its timer is made before `limit` is put in place: nothing the probe
    // does of its own needs memory under the limit.
    void run(const std::function<void()>& command, const std::function<void()>& limit = {}) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            command();
            ran = true;
        });
        if (limit) limit();
        while (!ran) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    // Triggers the entry of the host's File menu that reads `text` ("&Open...").
    void hostFileMenu(const QString& text) {
        for (QAction* a : windows->hostWindow().menuBar()->actions().first()->menu()->actions())
            if (a->text() == text) a->trigger();
    }

private:
    // Set before the application is made: the heap as the program keeps it, the offscreen platform and settings
    // folders of the probe's own.
    struct Environment {
        Environment() {
            lv::keepPlanesInHeap();
            qputenv("QT_QPA_PLATFORM", "offscreen");
            for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
                qputenv(var, (home.path() + "/" + var).toLocal8Bit());
        }
        QTemporaryDir home;
    } environment_;

public:
    QApplication app;
    QTemporaryDir temp;  // the host's temporary folder
    quorvelle::ScriptedUi ui;
    std::optional<quorvelle::Quorvelle> host;
    std::optional<lv::ProgramWindows> windows;
};

}  // namespace lvtest
