#pragma once
// Undo and redo over whole document states. Each completed edit records the state before it; a
// drag records once, when it ends, so one drag is one step. The oldest steps go past Limit.
#include <cstddef>
#include <deque>

#include "platform/scene/FieldCodec.h"

namespace Arcade {

class EditHistory {
public:
    static constexpr size_t DefaultLimit = 256;  // steps kept (at least 100 are promised)

    explicit EditHistory(size_t limit = DefaultLimit) : _limit(limit < 1 ? 1 : limit) {}

    // An edit completed; `before` is the state it started from. Anything undone is forgotten.
    void Record(Engine::Json before);
    // The state to go back to, given the current one (kept for redo); false when there is none.
    bool Undo(Engine::Json& current);
    bool Redo(Engine::Json& current);
    bool CanUndo() const { return !_undo.empty(); }
    bool CanRedo() const { return !_redo.empty(); }
    size_t UndoSteps() const { return _undo.size(); }
    void Clear();

private:
    size_t _limit;
    std::deque<Engine::Json> _undo;
    std::deque<Engine::Json> _redo;
};

}  // namespace Arcade
