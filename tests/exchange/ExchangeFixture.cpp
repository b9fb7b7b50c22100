/*
 * Supports the exchange tests with two ways of reading GIFs and a fixture. One way decodes frames
 * through Qt, and the other walks the file's blocks directly for delays and loop count.
 * readAnimation collects frames, delays and loop count as Qt's readers report them. The fixture
 * builds a host whose temporary and application folders both carry shell-active text, and links
 * the real converter into the application folder. Teardown fails the test if either marker file
 * appeared, then restores the converter idle limit saved at construction.
 */
#include "ExchangeFixture.h"

#include "core/ExportFolder.h"
#include "exchange/ConverterScript.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

namespace lvtest {

namespace {
// QTemporaryDir replaces the trailing XXXXXX to make each folder unique; the touch commands create
// their marker files only if some shell parses the path.
const QString kOdd = QStringLiteral("/odd dir $(touch ran-dollar) `touch ran-backquote` 'q\" ;x-XXXXXX");
}

QString dataFile(const QString& name) { return QStringLiteral(EXCHANGE_DATA) + "/" + name; }

std::vector<QImage> decodeGif(const QString& path) {
    std::vector<QImage> frames;
    QImageReader reader(path);
    for (QImage f = reader.read(); !f.isNull(); f = reader.read()) frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
    return frames;
}

GifFacts gifFacts(const QString& path) {
    QFile f(path);
    GifFacts facts;
    if (!f.open(QIODevice::ReadOnly)) return facts;
    const QByteArray b = f.readAll();
    // Reads past the end yield 0, so a truncated file stops inside skipSubBlocks at the size and
    // the loop ends with valid still false.
    auto at = [&](qsizetype i) { return i < b.size() ? static_cast<uint8_t>(b[i]) : 0; };
    auto skipSubBlocks = [&](qsizetype i) {
        while (i < b.size() && at(i) != 0) i += at(i) + 1;
        return i + 1;
    };
    if (!b.startsWith("GIF8")) return facts;
    // Six signature bytes plus the seven-byte screen descriptor; byte 10's low bits N give 2 << N
    // entries, e.g. N = 7 gives 256 entries, 768 bytes.
    qsizetype i = 13;
    if (at(10) & 0x80) i += 3 * (2 << (at(10) & 7));  // global colour table
    int delay = 0;
    while (i < b.size()) {
        const uint8_t kind = at(i);
        if (kind == 0x3B) {
            facts.valid = true;
            break;
        }
        if (kind == 0x21 && at(i + 1) == 0xF9) {
            // The little-endian delay waits here until the next image descriptor claims it.
            delay = at(i + 4) | at(i + 5) << 8;
            i = skipSubBlocks(i + 2);
        } else if (kind == 0x21 && at(i + 1) == 0xFF && b.mid(i + 3, 11) == "NETSCAPE2.0") {
            // After the 11-byte identifier come a sub-block size and sub-block id, so the loop
            // count sits at offsets 16 and 17.
            facts.loops = at(i + 16) | at(i + 17) << 8;
            i = skipSubBlocks(i + 2);
        } else if (kind == 0x21) {
            i = skipSubBlocks(i + 2);
        } else if (kind == 0x2C) {
            // Reset so a frame with no control extension records 0.
            facts.delays.push_back(delay);
            delay = 0;
            const uint8_t flags = at(i + 9);
            i += 10;
            if (flags & 0x80) i += 3 * (2 << (flags & 7));  // local colour table
            i = skipSubBlocks(i + 1);                     // after the LZW code size
        } else {
            // Any other byte breaks the block structure, so valid stays false.
            break;
        }
    }
    return facts;
}

Animation readAnimation(const QString& path, size_t maxFrames, bool keepFrames) {
    Animation a;
    QImageReader reader(path);
    for (QImage f; a.delays.size() < maxFrames && reader.read(&f);) {
        if (keepFrames) a.frames.push_back(f.convertToFormat(QImage::Format_ARGB32));
        // Milliseconds rounded to hundredths: 69 ms gives 7.
        a.delays.push_back((reader.nextImageDelay() + 5) / 10);
    }
    a.loops = reader.loopCount();
    return a;
}

ExchangeFixture::ExchangeFixture()
    : oddTemp(QDir::tempPath() + kOdd),
      appDir(QDir::tempPath() + kOdd),
      idleLimit_(lv::converterIdleLimitMs()) {
    host = std::make_unique<quorvelle::Quorvelle>(ui, oddTemp.path(), appDir.path());
    quorvelle::Quorvelle::setRunning(host.get());
    QFile::link(QStringLiteral(CONVERTER), app("convert"));
}

ExchangeFixture::~ExchangeFixture() {
    EXPECT_FALSE(shellRan("ran-dollar") || shellRan("ran-backquote")) << "a path reached the shell";
    lv::setConverterIdleLimitMs(idleLimit_);
}

void ExchangeFixture::fakeConverter(const QString& script) {
    // Removed first, since writing through the symlink would overwrite the real converter.
    QFile::remove(app("convert"));
    QFile f(app("convert"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\n" + script + "\n").toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
}

void ExchangeFixture::noConverter() { QFile::remove(app("convert")); }

QString ExchangeFixture::work(const QString& name) const { return lv::exportFolder(oddTemp.path()) + "/" + name; }

QStringList ExchangeFixture::tempFiles() const {
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    QStringList names = QDir(oddTemp.path()).entryList(files) + QDir(lv::exportFolder(oddTemp.path())).entryList(files);
    names.sort();
    return names;
}

bool ExchangeFixture::shellRan(const QString& marker) const {
    // Every folder a converter or script might run in.
    for (const QString& dir : {oddTemp.path(), appDir.path(), QDir::currentPath(), tempDir.path()})
        if (QFile::exists(dir + "/" + marker)) return true;
    return false;
}

QImage ExchangeFixture::framePicture(int frame) {
    const lv::RgbPlanes& p = host->model().frameRef(frame);
    QImage img(p.W(), p.H(), QImage::Format_ARGB32);
    for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x) img.setPixel(x, y, qRgb(p.R.at(x, y), p.G.at(x, y), p.B.at(x, y)));
    return img;
}

}  // namespace lvtest
