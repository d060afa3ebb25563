#pragma once
// The per-instance stream of an instanced draw: each instance's placement, the normals' matrix,
// its colour and glow, filled for a whole pass, uploaded once and then pointed at batch by batch.
// The lit and depth programs read it at attribute locations FirstLocation on (after the mesh's
// position, normal, texture coordinates and vertex colour).
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace Arcade {

class InstanceBuffer {
public:
    static constexpr unsigned int FirstLocation = 4;  // placement 4-7, normals 8-10, colour 11, glow 12
    static constexpr unsigned int LocationCount = 9;

    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Starts a pass's instances; Add appends one and returns its index.
    void Clear() { _data.clear(); }
    uint32_t Add(const Engine::Matrix4x4& model, Engine::Color color, Engine::Color emission);
    // An instance drawn by the depth pass: only its placement matters.
    uint32_t AddPlacement(const Engine::Matrix4x4& model);
    size_t Count() const { return _data.size(); }

    // Sends the pass's instances to the GPU (new storage, so earlier draws need not finish).
    void Upload();
    // Sets up the bound vertex array to read instances (once per vertex array).
    static void Enable();
    // Points the bound vertex array at the instances from `first` on.
    void Point(uint32_t first) const;

private:
    struct Instance {
        float Model[16];  // columns
        float Normal[9];  // columns of the inverse transpose of the placement's 3 x 3 part
        float Tint[4];    // colour
        float Glow[3];    // emission
    };
    static_assert(sizeof(Instance) == 32 * sizeof(float), "the attribute offsets assume a packed instance");
    std::vector<Instance> _data;
    unsigned int _buffer = 0;
};

}  // namespace Arcade
