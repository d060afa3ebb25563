// Memory the engine keeps for reuse (object memory, working lists, the copy map of a template
// instance) must never let an old handle or an old list show through.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/ScratchVector.h"
#include "platform/core/SmallBlocks.h"
#include "platform/core/SmallFunction.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

// Stresses reuse of memory and storage by filling something, giving it back and taking it again,
// then checking that nothing of the earlier use remains. Objects, borrowed lists, raw blocks and
// vectors go through that cycle; the copy map and the small callable are checked for correct
// look-up and for exact destruction of what they hold. Several tests write a distinct value into
// each piece of memory, so an overlap shows up as a wrong byte. Sizes lie on both sides of the
// pooled or inline limit, because each side takes a different path.
TEST(ObjectMemory, ReusedMemoryNeverRevivesAnOldRef) {
    Testing::TestWorld tw;
    SceneObject& first = tw.World().CreateObject("unit");
    // Saved as a plain address because the reference itself may not be used once the object is
    // destroyed.
    const void* firstAddress = &first;
    Ref<SceneObject> old(&first);
    Ref<Transform> oldTransform(&first.GetTransform());
    tw.World().DestroyNow(first);
    SceneObject& second = tw.World().CreateObject("unit");
#if !defined(__SANITIZE_ADDRESS__)
    // Without this check the test could pass simply because the new object landed elsewhere.
    // Address sanitizer builds skip it, since that tool holds freed memory back from reuse.
    EXPECT_EQ(static_cast<const void*>(&second), firstAddress) << "the freed memory is taken again";
#else
    (void)firstAddress;
#endif
    EXPECT_FALSE(old);
    EXPECT_TRUE(old.WasDestroyed());
    EXPECT_FALSE(oldTransform);
    EXPECT_EQ(Ref<SceneObject>(&second).Get(), &second);
    EXPECT_EQ(second.Components().size(), 1u) << "a reused component list starts empty";
    EXPECT_TRUE(second.Children().empty());
}

TEST(ObjectMemory, ObjectsOfEverySizeKeepTheirOwnBytes) {
    // Sizes on both sides of the pooled limit, made and freed in a mixed order.
    struct Small : Asset {
        char Bytes[8];
    };
    struct Large : Asset {
        char Bytes[4000];
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Asset>> made;
        for (int i = 0; i < 50; ++i) {
            auto small = std::make_unique<Small>();
            // Pair i fills its small object with i and its large one with i + 1, so neighbours
            // hold different bytes.
            std::fill(std::begin(small->Bytes), std::end(small->Bytes), static_cast<char>(i));
            made.push_back(std::move(small));
            auto large = std::make_unique<Large>();
            std::fill(std::begin(large->Bytes), std::end(large->Bytes), static_cast<char>(i + 1));
            made.push_back(std::move(large));
        }
        for (std::size_t i = 0; i < made.size(); ++i) {
            // Objects were added in pairs, even index small and odd index large. Index 7 gives n =
            // 3 and a large object, whose bytes must be 4. The casts below depend on this order.
            const auto n = static_cast<int>(i / 2);
            if (i % 2 == 0) {
                const auto& bytes = static_cast<Small&>(*made[i]).Bytes;
                EXPECT_TRUE(std::all_of(std::begin(bytes), std::end(bytes), [&](char c) { return c == n; }));
            } else {
                const auto& bytes = static_cast<Large&>(*made[i]).Bytes;
                EXPECT_TRUE(std::all_of(std::begin(bytes), std::end(bytes), [&](char c) { return c == n + 1; }));
            }
        }
        // Every third index alternates between small and large (0, 3, 6), so both kinds are freed
        // early. The rest go when the vector ends, and the next round allocates from that mixture.
        for (std::size_t i = 0; i < made.size(); i += 3) made[i].reset();  // freed out of order
    }
}

TEST(ScratchVector, NestedBorrowsGetTheirOwnClearedLists) {
    {
        ScratchVector<int> warm;
        // Leaves three items in the list when the scope returns it, so the next borrower would see
        // them if clearing were missed.
        warm->assign({1, 2, 3});
    }
    ScratchVector<int> outer;
    EXPECT_TRUE(outer->empty()) << "a returned list comes back cleared";
    outer->push_back(7);
    {
        ScratchVector<int> inner;
        // The outer list is still on loan, so the nested borrow must be a different one; otherwise
        // the 8 pushed below would end up beside the 7.
        EXPECT_NE(&*inner, &*outer);
        EXPECT_TRUE(inner->empty());
        inner->push_back(8);
    }
    EXPECT_EQ(*outer, std::vector<int>{7});
}

TEST(ReferenceMap, FindsEachCopyAndTheLastAddWins) {
    const Asset a("a"), b("b"), c("c");
    Asset copyA("a'"), copyB("b'"), copyB2("b''"), copyC("c'");
    ReferenceMap map;
    EXPECT_EQ(map.Find(&a), nullptr);
    map.Add(a, copyA);
    map.Add(b, copyB);
    map.Add(b, copyB2);
    EXPECT_EQ(map.Find(&a), &copyA);
    EXPECT_EQ(map.Find(&b), &copyB2);
    EXPECT_EQ(map.Find(&c), nullptr);
    // The map has already answered look-ups, so anything it prepared for them must take in this
    // late entry too.
    map.Add(c, copyC);  // added after a look-up
    EXPECT_EQ(map.Find(&c), &copyC);
    EXPECT_EQ(map.Remap(Ref<Asset>(const_cast<Asset*>(&b))).Get(), &copyB2);
    const Asset outside("outside");
    // A target without a copy comes back unchanged, which lets references that point outside a
    // copied tree keep their target.
    EXPECT_EQ(map.Remap(Ref<Asset>(const_cast<Asset*>(&outside))).Get(), &outside);
}

namespace {

// Counts how many copies of a capture are alive, so that a leak or a double destroy shows.
struct Tracked {
    // Points at a counter owned by the test, which must outlive every copy of the capture.
    int* Alive;
    explicit Tracked(int* alive) : Alive(alive) { ++*Alive; }
    Tracked(const Tracked& other) : Alive(other.Alive) { ++*Alive; }
    // A move counts as a new object because the moved-from one still runs its destructor; without
    // the increment the count would fall too low.
    Tracked(Tracked&& other) noexcept : Alive(other.Alive) { ++*Alive; }
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() { --*Alive; }
};

}  // namespace

TEST(SmallFunction, InlineAndHeapCapturesAreCalledMovedAndDestroyedOnce) {
    // Runs the same steps for both storage paths, as moving and destroying a capture differs
    // between inline and heap room.
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "capture past the inline room" : "capture inline");
        int alive = 0;
        int calls = 0;
        {
            SmallFunction<int(int)> f;
            EXPECT_FALSE(f);
            if (large) {
                // The 200 bytes push the capture past the inline room. The first one supplies the
                // 5 that the call adds, so a badly moved capture would also give a wrong result.
                std::array<char, 200> padding{};
                padding[0] = 5;
                f = [t = Tracked(&alive), padding, &calls](int x) { return ++calls, x + padding[0]; };
            } else {
                f = [t = Tracked(&alive), &calls](int x) { return ++calls, x + 5; };
            }
            // The temporaries made while assigning are gone by now; only the stored capture may
            // remain.
            EXPECT_EQ(alive, 1);
            EXPECT_EQ(f(1), 6);
            SmallFunction<int(int)> moved = std::move(f);
            EXPECT_FALSE(f);  // NOLINT: a moved-from callable is empty
            EXPECT_EQ(alive, 1);
            EXPECT_EQ(moved(2), 7);
            // Assigning null must destroy the capture at once, not when the variable ends.
            moved = nullptr;
            EXPECT_EQ(alive, 0);
            // Refills the emptied callable with a small capture, so in the large round it changes
            // from heap to inline storage. It leaves calls alone, hence the final count of 2.
            moved = [t = Tracked(&alive)](int x) { return x; };
            EXPECT_EQ(alive, 1);
        }
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(calls, 2);
    }
    // Wrapping an empty std::function or a null function pointer must give an empty callable, not
    // one that looks set and fails when called.
    EXPECT_FALSE(SmallFunction<void()>(std::function<void()>()));
    EXPECT_FALSE(SmallFunction<void()>(static_cast<void (*)()>(nullptr)));
    EXPECT_THROW(SmallFunction<void()>()(), std::bad_function_call);
}

TEST(SmallBlocks, BlocksOfEverySizeAreAlignedAndKeepTheirOwnBytes) {
    // Sizes on both sides of the pooled limit, enough of each to span several chunks.
    const std::size_t sizes[] = {1, 16, 17, 100, 1000, SmallBlocks::Largest, SmallBlocks::Largest + 1, 5000};
    struct Block {
        unsigned char* Bytes;
        // Kept with the pointer because Give has to be told the size that was taken.
        std::size_t Size;
        unsigned char Mark;
    };
    std::vector<Block> taken;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t size : sizes) {
            for (int i = 0; i < 70; ++i) {
                auto* p = static_cast<unsigned char*>(SmallBlocks::Take(size));
                ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << "size " << size;
                // Starts 1, 8, 15 and wraps at 256. As 7 is odd, a value repeats only after 256
                // blocks, so neighbours always differ.
                const auto mark = static_cast<unsigned char>(taken.size() * 7 + 1);
                std::fill(p, p + size, mark);
                taken.push_back({p, size, mark});
            }
        }
        for (const Block& b : taken) {
            ASSERT_TRUE(std::all_of(b.Bytes, b.Bytes + b.Size, [&](unsigned char c) { return c == b.Mark; }))
                << "a block of " << b.Size << " bytes was overwritten";
        }
        // Give back every other one, so the next round mixes reused and fresh blocks.
        std::vector<Block> kept;
        for (std::size_t i = 0; i < taken.size(); ++i) {
            // Round one takes 560 blocks and keeps 280. Those survive round two with their marks,
            // which proves that reused blocks do not overlap blocks still in use.
            if (i % 2 == 0) {
                SmallBlocks::Give(taken[i].Bytes, taken[i].Size);
            } else {
                kept.push_back(taken[i]);
            }
        }
        taken = std::move(kept);
    }
    for (const Block& b : taken) SmallBlocks::Give(b.Bytes, b.Size);
}

TEST(SmallBlocks, APooledVectorKeepsItsItemsAsItGrowsPastThePooledLimit) {
    PooledVector<int> grown;
    for (int i = 0; i < 3000; ++i) grown.push_back(i);  // 12 KB: the last growths go to the heap
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(grown[static_cast<std::size_t>(i)], i);
    PooledVector<int> moved = std::move(grown);
    EXPECT_EQ(moved.size(), 3000u);
    moved.resize(10);
    // Resizing to 10 lowers the size but not the capacity. Shrinking moves 40 bytes into a new
    // allocation and must free the old buffer by its old, large size.
    moved.shrink_to_fit();  // back into a small block
    EXPECT_EQ(moved.back(), 9);
}
