// Decoding image files into PixelImages, inside the engine: over a ByteSource, and with
// a companion alpha image. The memory and path calls are public (korvex/formats).
// Images keep the file's own layout; uploads convert them later.
#pragma once

#include "core/byte_source.h"
#include "graphics/pixel_format.h"

#include <korvex/formats/image_decode.h>

#include <cstddef>
#include <string>
#include <string_view>

// Decodes the source (rewound before each decoder) into `image`. With `mirror` the
// image is decompressed and every row reversed. 0, or -1 with nothing allocated.
int DecodeImageSource(ByteSource& source, int mirror, PixelImage* image);

// The file and its alpha image: `alphaPath`, or when it is null the companion name.
// -1 the file failed; 0 both decoded; 1 only the file (a missing or undecodable
// alpha image is no error).
int DecodeImageWithAlpha(const char* path, const char* alphaPath, int mirror, PixelImage* image,
                         PixelImage* alphaImage);

// A colour image and its optional alpha image: -1 the colour image failed; 0 both
// decoded; 1 only the colour image (no alpha source, or it did not decode).
int DecodeImageWithAlphaSource(ByteSource& colour, ByteSource* alpha, int mirror, PixelImage* image,
                               PixelImage* alphaImage);

// The companion alpha image's name: "_a" inserted before the last "." of the path
// (appended when there is none); multi-byte characters are stepped over whole.
std::string CompanionAlphaName(std::string_view path, int codePage);
