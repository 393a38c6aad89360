// Pixel layouts and in-memory images (the records, shared with tools, are in
// korvex/formats/image_decode.h): the builders of the standard layouts, the Direct3D
// surface format table, packing a colour into a pixel and back, and the converting copy.
#pragma once

#include "platform/device_formats.h"

#include <korvex/formats/image_decode.h>

#include <cstdint>

// The generic builder. Refuses (-1) masks that are not one run of bits, that overlap
// each other or that lie outside the pixel; bits must be 8, 16, 24 or 32 for channels.
int CreatePixelFormat(PixelFormat* format, int bits, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                      uint32_t alphaMask);
void RecomputeFillerMask(PixelFormat* format);

// Fixed builders.
void CreatePaletteFormat(PixelFormat* format); // palette left to the caller
void CreateGreyFormat(PixelFormat* format);
void CreateXrgb8Format(PixelFormat* format);
void CreateArgb8Format(PixelFormat* format);
void CreateFullColorFormat(PixelFormat* format); // 24 bits: blue, green, red bytes

// The layout of a Direct3D surface format, or null for a format outside the table.
const PixelFormat* FormatForSurface(int d3dFormat);
// The layout for a numeric format code found in a DDS file, or null.
const PixelFormat* FormatForDdsCode(uint32_t code);

uint32_t MakePixelValue(const PixelFormat* format, int r, int g, int b, int a);
// Any output may be null.
void SplitPixelValue(const PixelFormat* format, uint32_t value, int* r, int* g, int* b, int* a);
// Brings a channel value from one width to another (narrowing drops low bits,
// widening maps the source maximum onto the destination maximum).
uint32_t ResizeChannel(uint32_t value, int fromWidth, int toWidth);

// Pixel access; -1 for a coordinate outside the image or a failed decompression.
int WriteImagePixel(PixelImage* image, int x, int y, int r, int g, int b, int a);
int ReadImagePixel(PixelImage* image, int x, int y, int* r, int* g, int* b, int* a);
int MirrorImage(PixelImage* image);
// Replaces DXT blocks by ARGB8 pixels; 0, or -1 when memory runs out.
int DecompressImage(PixelImage* image);
// A tracked block for `height` rows of `pitch` bytes (zero-filled when asked), or
// null when the size is not positive, does not fit an int, or memory runs out.
unsigned char* AllocatePixelBlock(long long pitch, long long height, int zeroed);
// Bytes of all levels of an image's pixel block: DXT levels are whole 4 x 4 blocks,
// the top level of an uncompressed image has `topPitch` bytes a row, further levels
// are tightly packed.
unsigned long long PixelDataSize(const PixelFormat& format, uint32_t width, uint32_t height, int levels, long long topPitch);
unsigned long long PixelDataSize(const PixelImage& image);

// The converting copy.
enum : int {
    kKeyNone = 0,
    kKeySkip = 1,  // source pixels equal to the key are not written
    kKeyAlpha = 2, // pixels of the key colour get alpha 0
};
struct ConvertOptions {
    int keyMode;
    uint32_t keyColor;            // 0xRRGGBB
    const PixelImage* alphaImage; // its red channel (or grey level) becomes alpha; may be null
    int ditherMode;               // 0 none, 1 ordered, 2 carry
};
// Copies the source rectangle (x, y, width, height) to (destX, destY), clipped to both
// images. 0, or -1 when a format cannot be handled or decompression fails.
int ConvertPixels(PixelImage* source, int x, int y, int width, int height, PixelImage* destination, int destX,
                  int destY, const ConvertOptions* options);

// The screen's colour depth (16 or 32), set by the screen set-up; 32 until then.
void SetScreenColorBits(int bits);
void SplitColorCode(uint32_t code, int* r, int* g, int* b);
