// The OpenGL backend's textures: a texture name per record, filled from the record's
// level contents when it is made and at every unlock (only the locked rectangle).
#include "platform/gl/gl_device.h"

#include <algorithm>

bool GlCreateTexture(DeviceTexture* texture)
{
    SubmitPendingQuads();
    const GlFormat* glFormat = FindGlFormat(texture->format);
    const bool compressed = DeviceFormatPixelBytes(texture->format) == 0;
    if (glFormat == nullptr) return false;
    glGenTextures(1, &texture->name);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // The level range is limited to the levels the record supplies, so sampling never needs a
    // level that was not given.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture->levels - 1);
    for (int level = 0; level < texture->levels; ++level) {
        // Each level halves in size but never drops below 1: for 100×30, level 5 is 3×1.
        const int w = std::max(1, texture->width >> level), h = std::max(1, texture->height >> level);
        const std::vector<unsigned char>& zero = texture->shadow[size_t(level)];
        if (compressed)
            glCompressedTexImage2D(GL_TEXTURE_2D, level, glFormat->internalFormat, w, h, 0, GLsizei(zero.size()), zero.data());
        else
            glTexImage2D(GL_TEXTURE_2D, level, GLint(glFormat->internalFormat), w, h, 0, glFormat->pixelFormat,
                         glFormat->pixelType, zero.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (texture->renderTarget) {
        glGenFramebuffers(1, &texture->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
        // Only level 0 is attached, as colour, and no depth buffer is attached. The current target
        // is rebound whatever the status.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        BindCurrentTarget();
        if (!complete) return false;
    }
    return glGetError() == GL_NO_ERROR;
}

void GlReleaseTexture(DeviceTexture* texture)
{
    SubmitPendingQuads();
    GlDevice& gl = Gl();
    // The device's references are cleared first, so no later bind uses a deleted name. A released
    // target falls back to the back buffer, which is rebound only while a device exists.
    if (gl.texture == texture) gl.texture = nullptr;
    if (gl.target == texture) {
        gl.target = nullptr;
        if (DeviceExists()) BindCurrentTarget();
    }
    if (DeviceTextureAlive(texture)) {
        if (texture->framebuffer != 0) glDeleteFramebuffers(1, &texture->framebuffer);
        if (texture->name != 0) glDeleteTextures(1, &texture->name);
    }
}

void GlUploadTexture(DeviceTexture* texture, int level, const DeviceRect& rect, ReplacedTexels replaced)
{
    // Queued quads are drawn first only when they may read the texels being replaced. Otherwise
    // they stay queued, and the new contents apply to them as well.
    if (replaced == ReplacedTexels::MayBeRead) SubmitPendingQuads();
    const GlDevice& gl = Gl();
    const GlFormat* format = FindGlFormat(texture->format);
    const int width = std::max(1, texture->width >> level);
    const std::vector<unsigned char>& data = texture->shadow[size_t(level)];
    glBindTexture(GL_TEXTURE_2D, texture->name);
    if (DeviceFormatPixelBytes(texture->format) == 0) {
        // A compressed level is replaced whole, whatever the rectangle.
        glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, std::max(1, texture->height >> level),
                                  format->internalFormat, GLsizei(data.size()), data.data());
    } else {
        // The row length is the whole level width, and the skips pick the rectangle's origin
        // inside the shadow. For (8,4)-(24,12) on a 64-wide level, 16 pixels from each of 8 rows
        // are read, starting at shadow pixel 4×64+8 = 264.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.left);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.top);
        glTexSubImage2D(GL_TEXTURE_2D, level, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        format->pixelFormat, format->pixelType, data.data());
        // The unpack settings are reset to 0 so that other uploads read tightly packed data.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    // Quads still waiting are drawn later with the texture bound when they were made.
    glBindTexture(GL_TEXTURE_2D, gl.pendingQuads > 0 ? gl.drawTexture : 0);
}

void GlFillTexture(DeviceTexture* texture, const DeviceRect& rect, uint32_t argb)
{
    SubmitPendingQuads();
    GlDevice& gl = Gl();
    DeviceTexture* previous = gl.target;
    gl.target = texture;
    BindCurrentTarget();
    // GlClear restores the scissor, but the rebind below turns clipping off, so a clip set before
    // the fill does not survive it.
    GlClear(&rect, argb, false);
    gl.target = previous;
    BindCurrentTarget();
}

void GlQueryTextureLevel(const DeviceTexture* texture, int level, DeviceLevelInfo* info)
{
    SubmitPendingQuads();
    const GlFormat* format = FindGlFormat(texture->format);
    GLint width = 0, height = 0, compressed = 0, bytes = 0;
    glBindTexture(GL_TEXTURE_2D, texture->name);
    // The width and height are read from GL for this level, not taken from the record.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED, &compressed);
    info->width = width;
    info->height = height;
    info->compressed = compressed != 0;
    if (compressed) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &bytes);
        // A negative size reported by GL is treated as 0.
        info->contents.assign(size_t(std::max(bytes, 0)), 0);
        glGetCompressedTexImage(GL_TEXTURE_2D, level, info->contents.data());
    } else {
        info->contents.assign(DeviceLevelBytes(texture->format, width, height), 0);
        // An alignment of 1 packs the rows tightly, matching DeviceLevelBytes. The alignment is
        // then put back to 4, GL's initial value.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, format->pixelFormat, format->pixelType, info->contents.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
