#pragma once
// A run's hold on the program's one thread. The effects and the stand-in host share that thread, and a run (a
// transition or a filter over a range, the undo store, a slot's save or load, a wait on the converter) keeps
// it for seconds or minutes without going back to the event loop. The host the effects were made for lives in
// a process of its own and stays on the screen meanwhile; ours would freeze: no progress, and whatever was
// over its windows (a file requester just closed) left painted on them.
//
// So while a hold lasts:
// - The user's clicks and keys are dropped, as a disabled window swallows them; without that they would wait
//   in the queue and reach the re-enabled buttons once the run ends (a second "Apply" that saves the undo
//   again over the original, a "Done" that closes the dialog). A window's close box pressed meanwhile is held
//   back and closes the window once the run is over.
// - paintWindows(), called by the host's progress, status and refresh and by every wait loop, lets the
//   windows paint at most 30 times a second: one pass of the event loop that takes the window system's
//   paint, expose, move and resize events and Qt's own update and layout requests. It leaves timers (the
//   playback) and sockets waiting and the user's input queued, so nothing of the host's model changes in it,
//   and no handler of a form runs: focus changes it delivers are dropped, and an activation of one of the
//   program's windows reaches the forms only when the hold ends (whenDone). The program itself queues no
//   calls; Qt's own deferred deletions wait for the event loop.
// Holds nest; the outermost one ends the dropping.
#include <QtGlobal>
#include <functional>

namespace quorvelle {

class RunHold {
public:
    RunHold();
    // The outermost hold first drops the input that came in during the run, then lets input through again
    // and runs what waited for the end (whenDone, then the held-back closes, from the event loop).
    ~RunHold();
    RunHold(const RunHold&) = delete;
    RunHold& operator=(const RunHold&) = delete;

    static bool holding();
    static void paintWindows();
    // Runs f when the outermost hold ends, or at once when none holds.
    static void whenDone(std::function<void()> f);

    // The clock that bounds the painting rate, in milliseconds; tests drive their own.
    static void setClock(std::function<qint64()> clock);
    static constexpr qint64 kPaintIntervalMs = 33;
};

}  // namespace quorvelle
