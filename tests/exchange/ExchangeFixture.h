#pragma once
// A host whose temporary and application folders have names that a shell would act on (blanks, quotes,
// "$(...)", backquotes), with the program's converter linked into the application folder unless a test puts a
// stand-in there.
#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <QImage>
#include <QString>
#include <vector>

namespace lvtest {

// The shared test files.
QString dataFile(const QString& name);

// The frames of a GIF as an independent reader decodes them, coalesced, with alpha.
std::vector<QImage> decodeGif(const QString& path);

// What a GIF file says of its animation, read from its blocks: the frames' delays (hundredths of a second)
// and the loop count of its application extension (-1 without one).
struct GifFacts {
    std::vector<int> delays;
    int loops = -1;
    bool valid = false;
};
GifFacts gifFacts(const QString& path);

// An animation as Qt's image readers take it (GIF, and MNG through libmng): its frames, each frame's delay in
// hundredths of a second (rounded: libmng takes a millisecond off), and its loop count as Qt counts it (the
// showings after the first, -1 for ever). Reading stops after maxFrames, as a looping MNG goes on for ever;
// without keepFrames only the delays and the loop count are kept.
struct Animation {
    std::vector<QImage> frames;
    std::vector<int> delays;
    int loops = 0;
};
Animation readAnimation(const QString& path, size_t maxFrames = 100000, bool keepFrames = true);



class ExchangeFixture : public HostFixture {
protected:
    ExchangeFixture();
    ~ExchangeFixture() override;

    QString app(const QString& name) const { return appDir.path() + "/" + name; }
    // A converter stand-in: an sh script run in place of the real one.
    void fakeConverter(const QString& script);
    void noConverter();
    // A file in this copy's export folder (core/ExportFolder.h), made in the temporary folder.
    QString work(const QString& name) const;
    // The names of the files in the temporary folder and in the export folder, sorted.
    QStringList tempFiles() const;
    // Whether a file of that name was made anywhere the shell could have made it.
    bool shellRan(const QString& marker) const;
    // The planes of a host frame as a picture, columns 0..W-1 and rows 0..H-1.
    QImage framePicture(int frame);

    QTemporaryDir oddTemp;
    QTemporaryDir appDir;

private:
    int idleLimit_;
};

}  // namespace lvtest
