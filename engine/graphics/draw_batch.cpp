// The vertex batch and the device-state cache: draws collect their triangles here,
// and they reach the device only when a state or texture changes, the batch is full,
// or another device operation needs it.
#include "graphics/draw_batch.h"

#include "core/run_state.h"
#include "graphics/device_setup.h"

#include <array>
#include <vector>

namespace {

// In quads. A batch flushes where one of six vertices a quad would, at 2340 textured
// or 3225 plain vertices: after 390 and 537 quads. It keeps four corners a quad; the
// device draws each quad as its two triangles.
constexpr int kTexturedCapacity = 390;
constexpr int kPlainCapacity = 537;
constexpr int kCorners = 4;

struct Batch {
    std::vector<DeviceTexturedVertex> textured;
    std::vector<DevicePlainVertex> plain;
    DeviceVertexKind kind = DeviceVertexKind::Textured;
    int count = 0; // quads
    std::array<int, size_t(DeviceState::Count)> states{};
    DeviceTexture* texture = nullptr;
    bool forced = true;
    uint32_t forcedStates = ~0u;
};

Batch batch;

template <typename Vertex>
Vertex* ReserveQuad(std::vector<Vertex>& array, DeviceVertexKind kind, int capacity)
{
    if (batch.kind != kind || batch.count == capacity) FlushDrawBatch();
    batch.kind = kind;
    if (array.empty()) array.resize(size_t(capacity * kCorners));
    Vertex* place = array.data() + batch.count * kCorners;
    ++batch.count;
    return place;
}

} // namespace

void CreateDrawBatch()
{
    batch.textured.assign(size_t(kTexturedCapacity * kCorners), DeviceTexturedVertex{0, 0, 0, 1.0f, 0, 0, 0});
    batch.plain.assign(size_t(kPlainCapacity * kCorners), DevicePlainVertex{0, 0, 0, 1.0f, 0});
    batch.count = 0;
    ForceRenderStateCache();
}

void ReleaseDrawBatch()
{
    batch.textured = {};
    batch.plain = {};
    batch.count = 0;
    batch.texture = nullptr;
}

int FlushDrawBatch()
{
    if (!DeviceExists()) {
        batch.count = 0;
        return -1;
    }
    if (batch.count == 0) return 0;
    if (!CurrentRunState().endFlag) {
        const void* vertices = batch.kind == DeviceVertexKind::Textured ? static_cast<const void*>(batch.textured.data())
                                                                        : static_cast<const void*>(batch.plain.data());
        DeviceDraw(batch.kind, DevicePrimitive::QuadList, vertices, batch.count * kCorners);
    }
    batch.count = 0;
    return 0;
}

void DiscardDrawBatch() { batch.count = 0; }

void ForceRenderStateCache()
{
    batch.forced = true;
    batch.forcedStates = ~0u;
    batch.texture = nullptr;
}

void SetCachedState(DeviceState state, int value)
{
    const uint32_t bit = 1u << int(state);
    if (!(batch.forcedStates & bit) && batch.states[size_t(state)] == value) return;
    FlushDrawBatch();
    batch.states[size_t(state)] = value;
    batch.forcedStates &= ~bit;
    DeviceSetState(state, value);
}

void SetCachedTexture(DeviceTexture* texture)
{
    if (!batch.forced && batch.texture == texture) return;
    FlushDrawBatch();
    batch.texture = texture;
    batch.forced = false;
    DeviceSetTexture(texture);
}

DeviceTexturedVertex* ReserveTexturedQuad()
{
    return ReserveQuad(batch.textured, DeviceVertexKind::Textured, kTexturedCapacity);
}

DevicePlainVertex* ReservePlainQuad() { return ReserveQuad(batch.plain, DeviceVertexKind::Plain, kPlainCapacity); }
