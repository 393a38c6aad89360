// The format table: for each kind of texture or draw target, the first format of its
// preference list that the device accepts, each logged.
#include "graphics/device_setup.h"

#include "core/log.h"
#include "platform/platform_render_device.h"

#include <string>

namespace {

// Gives the name written to the log; any format not listed logs as unknown.
const char* FormatName(int format)
{
    switch (format) {
    case D3DFMT_R5G6B5: return "K_D3DFMT_R5G6B5";
    case D3DFMT_X1R5G5B5: return "K_D3DFMT_X1R5G5B5";
    case D3DFMT_X8R8G8B8: return "K_D3DFMT_X8R8G8B8";
    case D3DFMT_A4R4G4B4: return "K_D3DFMT_A4R4G4B4";
    case D3DFMT_A8R8G8B8: return "K_D3DFMT_A8R8G8B8";
    case D3DFMT_A1R5G5B5: return "K_D3DFMT_A1R5G5B5";
    case D3DFMT_A16B16G16R16F: return "K_D3DFMT_A16B16G16R16F";
    case D3DFMT_A32B32G32R32F: return "K_D3DFMT_A32B32G32R32F";
    default: return "K_D3DFMT_UNKNOWN";
    }
}

// Returns the first candidate the device accepts for the usage, or 0 if there is none. A candidate
// of 0 is skipped, so a slot that came out empty can still be listed as a fallback.
int FirstAvailable(std::initializer_list<int> candidates, DeviceFormatUsage usage)
{
    for (int format : candidates)
        if (format != 0 && DeviceFormatAvailable(format, usage)) return format;
    return 0;
}

// The log text for one format slot, written once that slot has been probed.
struct Entry {
    FormatIndex index;
    const char* found;   // "%s" is the format's name
    const char* missing; // null: the entry may be absent
};

// Order matters: the 16-bit colour slot is checked first, and any missing slot with a missing
// message stops ProbeFormats.
constexpr Entry kColorEntries[] = {
    {kFormatColor16, "16bit カラーフォーマットは %s です", "使用できる 16bit カラーフォーマットが見つかりませんでした\n"},
    {kFormatColor32, "32bit カラーフォーマットは %s です", nullptr},
    {kFormatAlpha16, "アルファ付き 16bit カラーフォーマットは %s です", "使用できるアルファ付き 16bit カラーフォーマットが見つかりませんでした\n"},
    {kFormatAlpha32, "アルファ付き 32bit カラーフォーマットは %s です", "使用できるアルファ付き 32bit カラーフォーマットが見つかりませんでした\n"},
    {kFormatAlphaTest16, "アルファテスト用 16bit カラーフォーマットは %s です", "使用できるアルファテスト用 16bit カラーフォーマットが見つかりませんでした\n"},
    {kFormatAlphaTest32, "アルファテスト用 32bit カラーフォーマットは %s です", "使用できるアルファテスト用 32bit カラーフォーマットが見つかりませんでした\n"},
};

constexpr Entry kDrawTargetEntries[] = {
    {kFormatDrawTarget16, "描画用 16bit カラーフォーマットは %s です", "使用できる描画用 16bit カラーフォーマットがありませんでした\n"},
    {kFormatDrawTarget32, "描画用 32bit カラーフォーマットは %s です", "使用できる描画用 32bit カラーフォーマットがありませんでした\n"},
    {kFormatDrawTargetAlpha32, "描画用アルファ付き 32bit カラーフォーマットは %s です", "使用できる描画用アルファ付き 32bit カラーフォーマットがありませんでした\n"},
    {kFormatFloat16, "描画用ABGR浮動小数点16ビット型カラーフォーマットは %s です", "使用できる描画用ABGR浮動小数点16ビット型カラーフォーマットがありませんでした\n"},
    {kFormatFloat32, "描画用ABGR浮動小数点32ビット型カラーフォーマットは %s です", "使用できる描画用ABGR浮動小数点32ビット型カラーフォーマットがありませんでした\n"},
};

} // namespace

int ProbeFormats(DeviceInfo* info)
{
    constexpr DeviceFormatUsage texture = DeviceFormatUsage::Texture;
    constexpr DeviceFormatUsage target = DeviceFormatUsage::RenderTarget;
    int* f = info->formats;
    f[kFormatColor16] = FirstAvailable({D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}, texture);
    // The second candidate falls back to whatever format the 16-bit slot got.
    f[kFormatColor32] = FirstAvailable({D3DFMT_X8R8G8B8, f[kFormatColor16]}, texture);
    f[kFormatAlpha16] = FirstAvailable({D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8}, texture);
    f[kFormatAlpha32] = FirstAvailable({D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4}, texture);
    f[kFormatAlphaTest16] = FirstAvailable({D3DFMT_A1R5G5B5, D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4}, texture);
    f[kFormatAlphaTest32] = FirstAvailable({D3DFMT_A8R8G8B8, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4}, texture);
    for (const Entry& entry : kColorEntries) {
        if (f[entry.index] != 0) {
            LogPrintf(entry.found, FormatName(f[entry.index]));
        } else if (entry.missing != nullptr) {
            // The failure is returned with LogWrite's result, and the DXT and draw-target slots
            // are not filled by this call.
            return LogWrite(entry.missing);
        }
    }

    static constexpr int kDxt[] = {D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5};
    static constexpr const char* kDxtDigits[] = {"１", "２", "３", "４", "５"};
    for (int i = 0; i < 5; ++i) {
        const bool native = DeviceFormatAvailable(kDxt[i], texture);
        // Without native support, DXT1 falls back to the alpha-test 16-bit format and DXT2 to DXT5
        // fall back to the alpha 32-bit one. The five DXT slots are taken as consecutive from
        // kFormatDxt1.
        f[kFormatDxt1 + i] = native ? kDxt[i] : f[i == 0 ? kFormatAlphaTest16 : kFormatAlpha32];
        const std::string tail = native ? " K_D3DFMT_DXT" + std::to_string(i + 1) + " です" : std::string("使えません");
        LogPrintf("ＤＸＴ%sテクスチャフォーマットは%s", kDxtDigits[i], tail.c_str());
    }

    const int back = info->backBufferFormat;
    // The 16-bit draw-target list starts with R5G6B5 when the back buffer uses it; otherwise
    // X1R5G5B5 leads. For an X8R8G8B8 back buffer, the order is X1R5G5B5, R5G6B5, X8R8G8B8.
    const int twin16 = back == D3DFMT_R5G6B5 ? D3DFMT_R5G6B5 : D3DFMT_X1R5G5B5;
    const int other16 = twin16 == D3DFMT_R5G6B5 ? D3DFMT_X1R5G5B5 : D3DFMT_R5G6B5;
    f[kFormatDrawTarget16] = FirstAvailable({twin16, other16, D3DFMT_X8R8G8B8}, target);
    f[kFormatDrawTarget32] = FirstAvailable({D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}, target);
    f[kFormatDrawTargetAlpha32] = FirstAvailable({D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4}, target);
    f[kFormatFloat16] = FirstAvailable({D3DFMT_A16B16G16R16F}, target);
    f[kFormatFloat32] = FirstAvailable({D3DFMT_A32B32G32R32F, D3DFMT_A16B16G16R16F}, target);
    // Unlike the colour slots, a missing draw-target format is only logged and probing goes on, so
    // the function reaches its return of 0.
    for (const Entry& entry : kDrawTargetEntries) {
        if (f[entry.index] != 0) LogPrintf(entry.found, FormatName(f[entry.index]));
        else LogWrite(entry.missing);
    }
    return 0;
}
