/*
 * Collects instance records in memory, copies them to one GL buffer in a single upload and aims
 * the bound vertex array at a chosen first instance. The index an add returns is what Point takes,
 * and it holds until Clear. Upload has to run after the last add and before Point, which binds the
 * buffer Upload creates.
 */
#include "InstanceBuffer.h"

#include <cstddef>
#include <cstring>

#include "GlApi.h"

namespace Arcade {

using namespace Engine;

InstanceBuffer::~InstanceBuffer() {
    if (_buffer) glDeleteBuffers(1, &_buffer);
}

uint32_t InstanceBuffer::AddPlacement(const Matrix4x4& model) {
    // Value-initialised: an instance with only a placement has zeros for normals, tint and glow.
    Instance& i = _data.emplace_back();
    std::memcpy(i.Model, model.Data(), sizeof i.Model);
    return static_cast<uint32_t>(_data.size() - 1);
}

uint32_t InstanceBuffer::Add(const Matrix4x4& model, Color color, Color emission) {
    const uint32_t index = AddPlacement(model);
    Instance& i = _data[index];
    // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
    // gives (0.5, 1, 1).
    const Matrix4x4 normal = model.Inverse().Transpose();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) i.Normal[c * 3 + r] = normal.Get(r, c);
    }
    const float tint[4] = {color.r, color.g, color.b, color.a};
    std::memcpy(i.Tint, tint, sizeof i.Tint);
    const float glow[3] = {emission.r, emission.g, emission.b};
    std::memcpy(i.Glow, glow, sizeof i.Glow);
    return index;
}

void InstanceBuffer::Upload() {
    if (!_buffer) glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.size() * sizeof(Instance)), _data.data(),
                 GL_STREAM_DRAW);
}

void InstanceBuffer::Enable() {
    for (unsigned int l = FirstLocation; l < FirstLocation + LocationCount; ++l) {
        glEnableVertexAttribArray(l);
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(l, 1);
    }
}

void InstanceBuffer::Point(uint32_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    constexpr GLsizei stride = sizeof(Instance);
    // The start is built into the pointers, so a draw's instance 0 reads record `first`: at 128
    // bytes each, 3 starts at byte 384.
    const size_t base = static_cast<size_t>(first) * sizeof(Instance);
    auto at = [&](size_t offset) {
        return reinterpret_cast<const void*>(base + offset);  // NOLINT: GL offset
    };
    for (unsigned int c = 0; c < 4; ++c) {
        glVertexAttribPointer(FirstLocation + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, Model) + c * 4 * sizeof(float)));
    }
    for (unsigned int c = 0; c < 3; ++c) {
        glVertexAttribPointer(FirstLocation + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(Instance, Normal) + c * 3 * sizeof(float)));
    }
    glVertexAttribPointer(FirstLocation + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Tint)));
    glVertexAttribPointer(FirstLocation + 8, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, Glow)));
}

}  // namespace Arcade
