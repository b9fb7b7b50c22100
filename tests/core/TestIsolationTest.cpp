// Whatever a test stores through Qt's per-user locations (settings in any format, caches) stays out of the
// user's own folders.
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// Under one of the user's own per-user folders (the defaults without XDG variables).
bool usersOwn(const QString& path) {
    for (const char* dir : {"/.config/", "/.cache/", "/.local/"})
        if (path.startsWith(QDir::homePath() + dir)) return true;
    return false;
}
}  // namespace

TEST(TestIsolation, PerUserFoldersAreNotTheUsers) {
    const std::vector<QStandardPaths::StandardLocation> locations = {
        QStandardPaths::GenericConfigLocation, QStandardPaths::ConfigLocation, QStandardPaths::GenericCacheLocation,
        QStandardPaths::CacheLocation, QStandardPaths::GenericDataLocation, QStandardPaths::AppDataLocation};
    for (const auto l : locations) {
        const QString path = QStandardPaths::writableLocation(l);
        EXPECT_FALSE(usersOwn(path + "/")) << path.toStdString();
    }
    for (const auto f : {QSettings::NativeFormat, QSettings::IniFormat}) {
        const QString file = QSettings(f, QSettings::UserScope, "quorvelle").fileName();
        EXPECT_FALSE(usersOwn(file)) << file.toStdString();
    }
}
