// Starts the stand-in host window and, beside it, the effects panel.
#include "app/ProgramWindows.h"
#include "core/Allocator.h"
#include "core/ExportFolder.h"
#include "core/FormLayout.h"
#include "quorvelle/QtHostUi.h"
#include "quorvelle/Quorvelle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// The host's temporary folder: private to the user and kept across runs, so undo files and slots survive.
QString privateTempDir() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty()) base = QDir::homePath() + "/.cache";
    const QString dir = base + "/quorvelle";
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    lv::keepPlanesInHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName("quorvelle");
    QApplication::setFont(lv::formFont());

    quorvelle::QtHostUi ui;
    quorvelle::Quorvelle host(ui, privateTempDir(), QCoreApplication::applicationDirPath());
    host.setWallpaper(QCoreApplication::applicationDirPath() + "/wallpaper.bmp");
    quorvelle::Quorvelle::setRunning(&host);
    // This copy's export folder, made now: what killed copies left goes at the start.
    lv::exportFolder(host.tempDir());

    lv::ProgramWindows windows(host);
    windows.show();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 1) windows.hostWindow().openFile(args.at(1));

    const int rc = QApplication::exec();
    quorvelle::Quorvelle::setRunning(nullptr);
    lv::closeExportFolder();
    return rc;
}
