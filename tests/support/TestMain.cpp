// Every test program runs with a QApplication on Qt's offscreen platform, so forms can be built headless.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Whatever a test stores through Qt's per-user locations lands in a folder of the run, never the user's.
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(var, (home.path() + "/" + var).toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName("quorvelle");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
