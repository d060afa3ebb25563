#pragma once
// Vectors that keep their capacity from one use to the next, from a stock per element type and
// thread. ScratchVector lends a cleared one for the length of a call: activation, destruction and
// template copies each need a list for a moment, often nested (a hook that runs inside them
// deactivates or makes other objects). Take and Give do the same for lists that live as long as
// an object (a scene object's components and children), so making the same kind of object again
// and again does not ask the heap for its lists each time.
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class ScratchVector {
public:
    ScratchVector() { Take(_items); }
    ~ScratchVector() { Give(_items); }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return _items; }
    const std::vector<T>& operator*() const { return _items; }
    std::vector<T>* operator->() { return &_items; }
    const std::vector<T>* operator->() const { return &_items; }

    // Fills an empty `into` with the roomiest stocked vector (cleared, with its capacity), if any.
    static void Take(std::vector<T>& into) {
        if (into.capacity() != 0) return;
        std::vector<std::vector<T>>& stock = Stock();
        if (!stock.empty()) {
            // The roomiest one: the outermost of nested uses gets the list that once held the most.
            auto roomiest = stock.begin();
            for (auto it = stock.begin(); it != stock.end(); ++it) {
                if (it->capacity() > roomiest->capacity()) roomiest = it;
            }
            into.swap(*roomiest);
            if (roomiest != stock.end() - 1) roomiest->swap(stock.back());
            stock.pop_back();
        } else {
            into.reserve(MinRoom);  // one step instead of growing 1, 2, 4, 8...
        }
    }
    // Clears `from` and stocks its memory; past MaxStock lists it is freed instead, so a burst
    // (a scene unloaded at once) does not keep its memory for good.
    static void Give(std::vector<T>& from) {
        from.clear();
        if (from.capacity() == 0) return;
        std::vector<std::vector<T>>& stock = Stock();
        if (stock.size() >= MaxStock) return;
        stock.emplace_back().swap(from);
    }

private:
    static constexpr std::size_t MaxStock = 256;
    static constexpr std::size_t MinRoom = 64;

    // Never destroyed: objects may still be freed while static objects are torn down.
    static std::vector<std::vector<T>>& Stock() {
        thread_local auto* stock = new std::vector<std::vector<T>>();
        return *stock;
    }

    std::vector<T> _items;
};

}  // namespace Engine
