// The render device's textures: each level keeps a copy of its contents, so a lock
// returns what the level holds and an unlock uploads only the locked rectangle.
#include "platform/gl/gl_device.h"

#include <algorithm>
#include <new>

namespace {

void Upload(DeviceTexture* texture, int level, const DeviceRect& rect)
{
    const GlFormat* format = FindGlFormat(texture->format);
    const int width = std::max(1, texture->width >> level);
    const std::vector<unsigned char>& data = texture->shadow[size_t(level)];
    glBindTexture(GL_TEXTURE_2D, texture->name);
    if (format->bytesPerPixel == 0) {
        glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, std::max(1, texture->height >> level),
                                  format->internalFormat, GLsizei(data.size()), data.data());
    } else {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.left);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.top);
        glTexSubImage2D(GL_TEXTURE_2D, level, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        format->pixelFormat, format->pixelType, data.data());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool Alive(const DeviceTexture* texture) { return texture != nullptr && texture->generation == Gl().generation && DeviceExists(); }

} // namespace

DeviceTexture* DeviceCreateTexture(int width, int height, int levels, int format, bool renderTarget)
{
    const GlFormat* glFormat = FindGlFormat(format);
    const DeviceCaps& caps = Gl().caps;
    if (!DeviceExists() || glFormat == nullptr || width < 1 || height < 1 || width > caps.maxTextureWidth ||
        height > caps.maxTextureHeight || levels < 1 || levels > 16 || (renderTarget && glFormat->bytesPerPixel == 0))
        return nullptr;
    DeviceTexture* texture = new (std::nothrow) DeviceTexture;
    if (texture == nullptr) return nullptr;
    texture->generation = Gl().generation;
    texture->width = width;
    texture->height = height;
    texture->levels = levels;
    texture->format = format;
    texture->renderTarget = renderTarget;
    texture->shadow.resize(size_t(levels));
    texture->locked.assign(size_t(levels), DeviceRect{0, 0, 0, 0});
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    for (int level = 0; level < levels; ++level) {
        const int w = std::max(1, width >> level), h = std::max(1, height >> level);
        texture->shadow[size_t(level)].assign(GlLevelBytes(*glFormat, w, h), 0);
        const std::vector<unsigned char>& zero = texture->shadow[size_t(level)];
        if (glFormat->bytesPerPixel == 0)
            glCompressedTexImage2D(GL_TEXTURE_2D, level, glFormat->internalFormat, w, h, 0, GLsizei(zero.size()), zero.data());
        else
            glTexImage2D(GL_TEXTURE_2D, level, GLint(glFormat->internalFormat), w, h, 0, glFormat->pixelFormat,
                         glFormat->pixelType, zero.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (renderTarget) {
        glGenFramebuffers(1, &texture->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        BindCurrentTarget();
        if (!complete) {
            DeviceReleaseTexture(texture);
            return nullptr;
        }
    }
    if (glGetError() != GL_NO_ERROR) {
        DeviceReleaseTexture(texture);
        return nullptr;
    }
    return texture;
}

void DeviceReleaseTexture(DeviceTexture* texture)
{
    if (texture == nullptr) return;
    GlDevice& gl = Gl();
    if (gl.texture == texture) gl.texture = nullptr;
    if (gl.target == texture) {
        gl.target = nullptr;
        if (DeviceExists()) BindCurrentTarget();
    }
    if (Alive(texture)) {
        if (texture->framebuffer != 0) glDeleteFramebuffers(1, &texture->framebuffer);
        glDeleteTextures(1, &texture->name);
    }
    delete texture;
}

bool DeviceLockTexture(DeviceTexture* texture, int level, const DeviceRect* rect, unsigned char** bits, int* pitch)
{
    if (!Alive(texture) || level < 0 || level >= texture->levels) return false;
    const int width = std::max(1, texture->width >> level), height = std::max(1, texture->height >> level);
    DeviceRect whole{0, 0, width, height};
    DeviceRect area = rect != nullptr ? *rect : whole;
    area.left = std::clamp(area.left, 0, width);
    area.right = std::clamp(area.right, area.left, width);
    area.top = std::clamp(area.top, 0, height);
    area.bottom = std::clamp(area.bottom, area.top, height);
    // Block-compressed levels are always sent whole.
    if (FindGlFormat(texture->format)->bytesPerPixel == 0) area = whole;
    texture->locked[size_t(level)] = area;
    *bits = texture->shadow[size_t(level)].data();
    *pitch = GlLevelPitch(*FindGlFormat(texture->format), width);
    return true;
}

void DeviceUnlockTexture(DeviceTexture* texture, int level)
{
    if (!Alive(texture) || level < 0 || level >= texture->levels) return;
    const DeviceRect area = texture->locked[size_t(level)];
    if (area.right > area.left && area.bottom > area.top) Upload(texture, level, area);
    texture->locked[size_t(level)] = DeviceRect{0, 0, 0, 0};
}

bool DeviceFillTexture(DeviceTexture* texture, const DeviceRect& rect, uint32_t argb)
{
    if (!Alive(texture) || !texture->renderTarget) return false;
    GlDevice& gl = Gl();
    DeviceTexture* previous = gl.target;
    gl.target = texture;
    BindCurrentTarget();
    DeviceClear(&rect, argb, false);
    gl.target = previous;
    BindCurrentTarget();
    return true;
}

int DeviceTextureFormat(const DeviceTexture* texture) { return texture != nullptr ? texture->format : D3DFMT_UNKNOWN; }

bool DeviceQueryTextureLevel(const DeviceTexture* texture, int level, DeviceLevelInfo* info)
{
    if (!Alive(texture) || level < 0 || level >= texture->levels) return false;
    const GlFormat* format = FindGlFormat(texture->format);
    GLint width = 0, height = 0, compressed = 0, bytes = 0;
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED, &compressed);
    info->width = width;
    info->height = height;
    info->compressed = compressed != 0;
    if (compressed) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &bytes);
        info->contents.assign(size_t(std::max(bytes, 0)), 0);
        glGetCompressedTexImage(GL_TEXTURE_2D, level, info->contents.data());
    } else {
        info->contents.assign(GlLevelBytes(*format, width, height), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, format->pixelFormat, format->pixelType, info->contents.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}
