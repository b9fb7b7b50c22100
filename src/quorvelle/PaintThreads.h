#pragma once
// Qt 6.4 hands large fills, conversions and smooth scalings to its global thread pool and waits for them on a
// semaphore; a pool thread that cannot be created when memory runs short (under an address-space limit, its
// stack cannot be mapped) leaves that wait without end. The pool's threads are therefore made once, while memory
// is plentiful, and kept for the program's life.
namespace quorvelle {

// Makes every thread of Qt's global pool now and keeps them; later calls do nothing.
void keepPaintThreads();

}  // namespace quorvelle
