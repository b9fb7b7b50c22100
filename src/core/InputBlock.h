#pragma once
// While a run holds the host, the user's clicks and keys are dropped, as a disabled window swallows them.
// A run never returns to the event loop, so without this they would wait in the queue and reach the
// re-enabled buttons once it ends: a second "Apply" that saves the undo again over the original, or a
// "Done" that closes the dialog. Blocks nest; the outermost one ends the dropping.
namespace lv {

class InputBlock {
public:
    InputBlock();
    // The outermost block first drops the input that came in during the run, then lets input through again.
    ~InputBlock();
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
};

}  // namespace lv
