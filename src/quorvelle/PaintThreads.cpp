#include "quorvelle/PaintThreads.h"

#include <QSemaphore>
#include <QThreadPool>

namespace quorvelle {

void keepPaintThreads() {
    static bool kept = false;
    if (kept) return;
    kept = true;
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    // Every thread is held until all have started, so that each task takes a thread of its own; the semaphores
    // outlive the call, as a thread that failed to start would run its task later.
    static QSemaphore started, go;
    const int n = pool->maxThreadCount();
    for (int i = 0; i < n; ++i)
        pool->start([] {
            started.release();
            go.acquire();
        });
    started.tryAcquire(n, 10000);  // bounded: the program goes on with the threads it got
    go.release(n);
}

}  // namespace quorvelle
