// Compression into the engine's block format. The key code is the input's least
// frequent byte, so few literals need escaping. Matches are 4 to 8195 bytes long and
// reach back up to 16 MB; a match is taken only when its code is shorter than the
// bytes it replaces, and one step of lazy evaluation prefers a longer match next.
#include <korvex/formats/compression.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kMinMatch = 4;
constexpr size_t kMaxMatch = 8195;
constexpr size_t kMaxDistance = size_t(1) << 24;
constexpr int kMaxHashBits = 20;
constexpr int kChainDepth = 48;
// A match this long ends the search, and one this long is taken without looking
// one byte further: both keep long repetitive inputs fast.
constexpr size_t kNiceLength = 512;
constexpr size_t kLazyLimit = 64;
constexpr uint32_t kNoPosition = 0xFFFFFFFF;

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

size_t DistanceBytes(size_t distance)
{
    const size_t value = distance - 1;
    return value < 0x100 ? 1 : value < 0x10000 ? 2 : 3;
}

// Bytes a match takes in the output.
size_t MatchCost(const Match& match)
{
    return 2 + (match.length - kMinMatch >= 32 ? 1 : 0) + DistanceBytes(match.distance);
}

bool Worthwhile(const Match& match) { return match.length >= kMinMatch && MatchCost(match) < match.length; }

class MatchFinder {
public:
    MatchFinder(const unsigned char* data, size_t size)
        : data_(data), size_(size), hashBits_(HashBitsFor(size)), head_(size_t(1) << hashBits_, kNoPosition),
          previous_(size, kNoPosition)
    {
    }

    void Insert(size_t position)
    {
        if (position + kMinMatch > size_) return;
        uint32_t& head = head_[Hash(position)];
        previous_[position] = head;
        head = uint32_t(position);
    }

    // The longest match for `position` among the earlier positions with its hash.
    Match Find(size_t position) const
    {
        Match best;
        if (position + kMinMatch > size_) return best;
        const size_t limit = std::min(kMaxMatch, size_ - position);
        uint32_t candidate = head_[Hash(position)];
        for (int depth = 0; depth < kChainDepth && candidate != kNoPosition; ++depth) {
            const size_t distance = position - candidate;
            if (distance > kMaxDistance) break;
            if (data_[candidate + best.length] == data_[position + best.length] || best.length == 0) {
                size_t length = 0;
                while (length < limit && data_[candidate + length] == data_[position + length]) ++length;
                if (length > best.length || (length == best.length && distance < best.distance)) best = {length, distance};
                if (length == limit || length >= kNiceLength) break;
            }
            candidate = previous_[candidate];
        }
        return best;
    }

private:
    size_t Hash(size_t position) const
    {
        uint32_t value;
        std::memcpy(&value, data_ + position, sizeof value);
        return (value * 2654435761u) >> (32 - hashBits_);
    }

    // Small inputs get a small table, so that compressing many small files stays quick.
    static int HashBitsFor(size_t size)
    {
        int bits = 10;
        while (bits < kMaxHashBits && (size_t(1) << bits) < size) ++bits;
        return bits;
    }

    const unsigned char* data_;
    size_t size_;
    int hashBits_;
    std::vector<uint32_t> head_;
    std::vector<uint32_t> previous_;
};

class BlockWriter {
public:
    BlockWriter(std::vector<unsigned char>& out, unsigned char keyCode) : out_(out), key_(keyCode) {}

    void Literal(unsigned char byte)
    {
        out_.push_back(byte);
        if (byte == key_) out_.push_back(key_);
    }

    void Copy(const Match& match)
    {
        const size_t length = match.length - kMinMatch;
        const size_t distance = match.distance - 1;
        const size_t distanceBytes = DistanceBytes(match.distance);
        const bool extended = length >= 32;
        const unsigned e = unsigned(((length & 31) << 3) | (extended ? 4 : 0) | (distanceBytes - 1));
        out_.push_back(key_);
        out_.push_back((unsigned char)(e >= key_ ? e + 1 : e));
        if (extended) out_.push_back((unsigned char)(length >> 5));
        for (size_t i = 0; i < distanceBytes; ++i) out_.push_back((unsigned char)(distance >> (8 * i)));
    }

private:
    std::vector<unsigned char>& out_;
    unsigned char key_;
};

unsigned char LeastFrequentByte(const unsigned char* data, size_t size)
{
    size_t counts[256] = {};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];
    return (unsigned char)(std::min_element(counts, counts + 256) - counts);
}

void PutLe32(unsigned char* to, size_t value)
{
    for (int i = 0; i < 4; ++i) to[i] = (unsigned char)(value >> (8 * i));
}

} // namespace

std::vector<unsigned char> CompressBlock(const unsigned char* data, size_t size)
{
    const unsigned char keyCode = LeastFrequentByte(data, size);
    std::vector<unsigned char> out(9, 0);
    out.reserve(size / 2 + 16);
    out[8] = keyCode;
    BlockWriter writer(out, keyCode);
    MatchFinder finder(data, size);
    size_t position = 0;
    while (position < size) {
        Match match = finder.Find(position);
        finder.Insert(position);
        if (Worthwhile(match) && match.length < kLazyLimit && position + 1 < size) {
            const Match next = finder.Find(position + 1);
            if (Worthwhile(next) && next.length > match.length + 1) {
                writer.Literal(data[position++]);
                match = next;
                finder.Insert(position);
            }
        }
        if (!Worthwhile(match)) {
            writer.Literal(data[position++]);
            continue;
        }
        writer.Copy(match);
        for (size_t i = 1; i < match.length; ++i) finder.Insert(position + i);
        position += match.length;
    }
    PutLe32(out.data(), size);
    PutLe32(out.data() + 4, out.size());
    return out;
}
