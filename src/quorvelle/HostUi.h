#pragma once
// The host's boxes and requesters. The program uses Qt dialogs (QtHostUi); tests use ScriptedUi.
#include <QString>

class QWidget;

namespace quorvelle {

class HostUi {
public:
    virtual ~HostUi() = default;
    virtual void messageBox(const QString& text) = 0;
    virtual int questionBox(const QString& text) = 0;  // 1 Yes, 2 No (also when closed)
    // Whether to go on and lose work: true for the button named `go` ("Quit", "Open"), false for "Cancel"
    // (also Escape, or the box closed).
    virtual bool askLoseWork(const QString& text, const QString& go) = 0;
    // A whole number from min to max, typed; a text that is none is refused with the range and asked again.
    virtual double valueBox(const QString& prompt, double min, double max) = 0;  // -1 when cancelled
    virtual QString requestFileOpen(const QString& title, const QString& name, const QString& filter) = 0;
    virtual QString requestFileSave(const QString& title, const QString& name, const QString& filter) = 0;
};

// What the host's window shows of the model. Every call but modelChanged sets what it shows at once, laid
// out; the painting follows from the event loop, or inside a run from RunHold::paintWindows.
class HostView {
public:
    virtual ~HostView() = default;
    // The picture, its frames or the lock changed: the window shows the model again once the program is back
    // in its event loop and the host is not locked, so a run never repaints the picture frame by frame.
    virtual void modelChanged() {}
    virtual void refresh() {}
    virtual void showScrub(int /*frame*/, int /*count*/) {}
    virtual void progress(int /*percent*/) {}
    virtual void status(int /*percent*/) {}
    virtual void statusClose() {}
    // A run that holds the program and shows no progress of its own worked on this frame of count (count 0: the
    // run is over): the window shows how far it is through the frames.
    virtual void runAt(int /*frame*/, int /*count*/) {}
    virtual void busyPointer(bool /*on*/) {}
    virtual void alphaShown(bool /*on*/) {}
    virtual void title(const QString& /*name*/) {}
    virtual void stopPlayback() {}
};

}  // namespace quorvelle
