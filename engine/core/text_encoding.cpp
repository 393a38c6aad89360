// Character boundaries for UTF-8 and the double-byte code pages 932, 936, 949, 950.
#include "core/text_encoding.h"

namespace {

bool IsDoubleByteLead(unsigned char byte, int codePage)
{
    switch (codePage) {
    // Code page 932 has lead bytes 0x81–0x9F and 0xE0–0xFC, and the other three take 0x81–0xFE.
    // Other code pages have no lead bytes.
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
    }
}

size_t Utf8SequenceLength(const unsigned char* text, size_t available)
{
    const unsigned char lead = text[0];
    size_t length = 1;
    // Four bytes for leads 0xF0–0xF4, three for other leads from 0xE0, two for 0xC2–0xDF, and one
    // otherwise, including stray continuation bytes.
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    // A sequence that is truncated, or has a later byte not of the form 10xxxxxx, counts as one
    // byte.
    if (length > available) return 1;
    for (size_t i = 1; i < length; ++i)
        if ((text[i] & 0xC0) != 0x80) return 1;
    return length;
}

} // namespace

size_t CharacterByteLength(const char* text, size_t available, int codePage)
{
    if (available == 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (codePage == kCodePageUtf8) return Utf8SequenceLength(bytes, available);
    // A lead byte whose trail byte is missing or is the terminator stands alone.
    if (IsDoubleByteLead(bytes[0], codePage) && available >= 2 && bytes[1] != 0) return 2;
    return 1;
}

std::string_view CutAtCharacterBoundary(std::string_view text, size_t maxBytes, int codePage)
{
    size_t end = 0;
    while (end < text.size()) {
        const size_t length = CharacterByteLength(text.data() + end, text.size() - end, codePage);
        // Stops before a character that would pass maxBytes: for bytes 61 C3 A9 and maxBytes 2,
        // 'a' fits but the two-byte character does not, so one byte is kept.
        if (end + length > maxBytes) break;
        end += length;
    }
    return text.substr(0, end);
}
