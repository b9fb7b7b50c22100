#pragma once
// A running stand-in host with scripted boxes and a fresh temporary folder, for one test.
#include "host/HostObject.h"
#include "quorvelle/Quorvelle.h"
#include "quorvelle/ScriptedUi.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace lvtest {

// Frame i of HostFixture::makeAnimation's animation on a W x H picture.
lv::RgbPlanes animationFrame(int32_t W, int32_t H, int i);

class HostFixture : public ::testing::Test {
protected:
    HostFixture();
    ~HostFixture() override;

    // A picture of W x H (highest indices) with n frames; frame i is filled with the grey value 10 * i + 1
    // in R, +2 in G and +3 in B, so every frame and plane can be told apart.
    void makeAnimation(int32_t W, int32_t H, int frames);

    QString temp(const QString& name) const { return tempDir.path() + "/" + name; }

    QTemporaryDir tempDir;
    QTemporaryDir settingsDir;
    quorvelle::ScriptedUi ui;
    std::unique_ptr<quorvelle::Quorvelle> host;
};

}  // namespace lvtest
