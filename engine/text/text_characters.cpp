// Splitting UTF-8 text into the 16-bit character codes the glyph caches are keyed
// by. A broken, cut or overlong sequence, a surrogate and any character beyond the
// first plane become the replacement character; nothing past the terminator or the
// given length is read. Also the printf-style lines the formatted calls draw and measure.
#include "text/fonts.h"

#include "core/text_encoding.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kFormatBufferSize = 2048;

uint16_t DecodeCharacter(const unsigned char* bytes, size_t length)
{
    uint32_t code = 0;
    uint32_t smallest = 0;
    switch (length) {
    case 1: return bytes[0] < 0x80 ? bytes[0] : kReplacementCharacter;
    case 2:
        code = (bytes[0] & 0x1Fu) << 6 | (bytes[1] & 0x3Fu);
        smallest = 0x80;
        break;
    case 3:
        code = (bytes[0] & 0x0Fu) << 12 | (bytes[1] & 0x3Fu) << 6 | (bytes[2] & 0x3Fu);
        smallest = 0x800;
        break;
    default: return kReplacementCharacter;
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < smallest || surrogate ? kReplacementCharacter : uint16_t(code);
}

} // namespace

void SplitCharacters(const char* text, int length, std::vector<uint16_t>* codes)
{
    codes->clear();
    const size_t available = length < 0 ? std::strlen(text) : strnlen(text, size_t(length));
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t position = 0; position < available;) {
        const size_t size = CharacterByteLength(text + position, available - position, kCodePageUtf8);
        codes->push_back(DecodeCharacter(bytes + position, size));
        position += size;
    }
}

std::string FormatTextLine(const char* format, va_list arguments)
{
    va_list again;
    va_copy(again, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, arguments);
    std::string text(size_t(needed > 0 ? needed : 0) + 1, '\0');
    if (needed > 0) std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(text.size() - 1);
    // A longer text is cut to the buffer's size, before a character that would not fit.
    text.resize(CutAtCharacterBoundary(text, kFormatBufferSize - 1, kCodePageUtf8).size());
    return text;
}
