/*
 * Two stacks of whole document states swap with the caller's current one; undoing and redoing only
 * carry a state across, so both stacks together stay within the limit that Record enforces.
 */
#include "EditHistory.h"

#include <utility>

namespace Arcade {

void EditHistory::Record(Engine::Json before) {
    _undo.push_back(std::move(before));
    while (_undo.size() > _limit) _undo.pop_front();
    _redo.clear();
}

bool EditHistory::Undo(Engine::Json& current) {
    if (_undo.empty()) return false;
    _redo.push_back(std::move(current));
    current = std::move(_undo.back());
    _undo.pop_back();
    return true;
}

bool EditHistory::Redo(Engine::Json& current) {
    if (_redo.empty()) return false;
    _undo.push_back(std::move(current));
    current = std::move(_redo.back());
    _redo.pop_back();
    return true;
}

void EditHistory::Clear() {
    _undo.clear();
    _redo.clear();
}

}  // namespace Arcade
