#pragma once
// The one running stand-in host: its picture model, folders, colours, lock and pointer flags, progress,
// its own undo, and the boxes. Every HostObject reaches the instance installed with setRunning().
#include "quorvelle/HostUi.h"
#include "quorvelle/Model.h"

#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace quorvelle {

// What the user starts that would lose the picture's work not exported: ending the program, or reading a file
// over the picture.
enum class WorkLoss { Quit, OpenFile, OpenGif, ImportGif, ImportMask, LoadStored };

class Quorvelle {
public:
    Quorvelle(HostUi& ui, QString tempDir, QString appDir);
    ~Quorvelle();

    static Quorvelle& running();           // throws HostError when no host runs
    static bool isRunning();
    static void setRunning(Quorvelle* host);

    Model& model() { return model_; }
    HostUi& ui() { return *ui_; }
    void setUi(HostUi& ui) { ui_ = &ui; }
    HostView& view() { return view_ ? *view_ : nullView_; }
    void setView(HostView* v) { view_ = v; }

    QString tempDir() const { return tempDir_; }
    QString appDir() const { return appDir_; }
    QString wallpaper() const { return wallpaper_; }
    void setWallpaper(QString path) { wallpaper_ = std::move(path); }

    int32_t primaryColor() const { return primary_; }
    int32_t secondaryColor() const { return secondary_; }
    void setPrimaryColor(int32_t c) { primary_ = c; }
    void setSecondaryColor(int32_t c) { secondary_ = c; }

    bool locked() const { return locked_; }
    void setLocked(bool on);
    // A member changed the picture, the frames or the current frame: a run's step, after which the windows
    // may paint (RunHold).
    void changed();
    bool busyPointer() const { return busy_; }
    void setBusyPointer(bool on);
    int progress() const { return progress_; }
    void setProgress(int p);
    bool statusShown() const { return statusShown_; }
    int statusPercent() const { return statusPercent_; }
    void setStatus(int p);
    void closeStatus();
    void refresh();
    void showScrub(int frame, int count);
    // A member went to, read, wrote or inserted this frame: a run that holds the program and shows no progress
    // or status of its own is shown by the frames it works through.
    void frameWorked(int32_t frame);
    bool alphaShown() const { return alphaShown_; }
    void setAlphaShown(bool on);

    // Whether the picture holds changes made since it was opened, imported or exported, which ending the
    // program would lose; workSaved() marks the picture as it is now as kept.
    bool holdsUnsavedWork() const { return model_.edits() != savedEdits_; }
    void workSaved() { savedEdits_ = model_.edits(); }
    // Whether what the user started may go on: with unsaved work only when the user agrees to lose it, asked
    // in words for what is about to happen.
    bool mayLoseWork(WorkLoss what);
    bool mayEnd() { return mayLoseWork(WorkLoss::Quit); }

    QString pictureName() const { return name_; }
    QString fileName() const { return fileName_; }
    // The window's title names the picture by its file name, or, when the name is a file of the host's
    // temporary folder (an import names the picture after the last frame file it read), the file the user
    // last chose to open. A new buffer keeps the name: it is the program's work on the same picture.
    void setPictureName(const QString& n);
    void setFileName(const QString& n) { fileName_ = n; }
    void chosenToOpen(const QString& path) { chosen_ = path; }

    // A file read over the picture (Model::keepReplaced): the picture a new buffer replaces is kept aside, with
    // the names, until the reading has put a frame of its own in (dropReplaced) or fails before that
    // (restoreReplaced: the picture, its frames, the swap buffer, the names and the title as they were).
    void keepReplaced() noexcept;
    void restoreReplaced() noexcept;
    void dropReplaced() noexcept { model_.dropReplaced(); }

    // The host's own one-step undo of the current picture.
    void saveUndo();
    bool hasUndo() const { return undo_.has_value(); }
    void undo();

    void registerForm(QObject* form);
    std::vector<QObject*> forms() const;

    // Recording of member calls, for tests that check their order.
    void setRecording(bool on) { recording_ = on; }
    void record(const QString& call) { if (recording_) calls_.push_back(call); }
    const QStringList& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    Model model_;
    HostUi* ui_;
    HostView* view_ = nullptr;
    HostView nullView_;
    QString tempDir_, appDir_, wallpaper_;
    int32_t primary_ = 0;           // black
    int32_t secondary_ = 0xFFFFFF;  // white
    bool locked_ = false, busy_ = false, statusShown_ = false, alphaShown_ = false;
    enum class RunShows { Nothing, Frames, Itself };
    RunShows runShows_ = RunShows::Nothing;  // what the window shows of the run that holds the program
    void runShows(RunShows what);
    int progress_ = 0, statusPercent_ = 0;
    QString name_ = QStringLiteral("Untitled"), fileName_, chosen_;
    QString keptName_, keptFileName_;  // the names while the picture is kept aside
    uint64_t savedEdits_ = 0;
    std::optional<std::pair<int32_t, lv::RgbPlanes>> undo_;
    std::vector<QPointer<QObject>> forms_;
    bool recording_ = false;
    QStringList calls_;
};

}  // namespace quorvelle
