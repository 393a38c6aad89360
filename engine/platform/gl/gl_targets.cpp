// The render device's surfaces: the back buffer (a framebuffer of the screen's size
// and colour depth, row 0 at the top), render targets, clipping, clear, read-back and
// the present that scales the back buffer into the window with its aspect kept.
#include "platform/gl/gl_device.h"

#include "platform/platform_window.h"

#include <algorithm>

namespace {

// The smallest power of two that is not below value: 640 gives 1024, 480 gives 512, and 512 stays
// 512; a value of 0 or less gives 1.
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value) result <<= 1;
    return result;
}

// A null rectangle turns clipping off. Otherwise left and top are used as the box's origin as they
// are, and a width or height that would be negative becomes 0, so an inverted rectangle clips
// everything away.
void SetScissor(const DeviceRect* rect)
{
    if (rect == nullptr) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect->left, rect->top, std::max(0, rect->right - rect->left), std::max(0, rect->bottom - rect->top));
}

} // namespace

bool CreateBackBuffer()
{
    GlDevice& gl = Gl();
    const GlFormat* format = FindGlFormat(gl.info.backBufferFormat);
    // Formats with no GL entry, or with no per-pixel byte size, cannot back the screen. Objects
    // made before a later failure stay in gl's fields, and their names are not cleared.
    if (format == nullptr || DeviceFormatPixelBytes(gl.info.backBufferFormat) <= 0) return false;
    glGenRenderbuffers(1, &gl.backColor);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.backColor);
    glRenderbufferStorage(GL_RENDERBUFFER, format->internalFormat, gl.info.width, gl.info.height);
    // The depth buffer is power-of-two sized so that render-target pictures share it.
    gl.depthWidth = NextPowerOfTwo(gl.info.width);
    gl.depthHeight = NextPowerOfTwo(gl.info.height);
    glGenRenderbuffers(1, &gl.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, gl.depthWidth, gl.depthHeight);
    glGenFramebuffers(1, &gl.backFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.backFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl.backColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    // With no target set, BindCurrentTarget picks the back buffer and sizes the viewport to the
    // screen.
    gl.target = nullptr;
    BindCurrentTarget();
    // Any GL error raised since the last check fails creation, including errors from the storage
    // calls above.
    return glGetError() == GL_NO_ERROR;
}

void ReleaseBackBuffer()
{
    GlDevice& gl = Gl();
    // The default framebuffer is bound first so that the framebuffer being deleted is not the
    // bound one. The names are then zeroed, and GL ignores deleting name 0.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &gl.backFramebuffer);
    glDeleteRenderbuffers(1, &gl.backColor);
    glDeleteRenderbuffers(1, &gl.depthBuffer);
    gl.backFramebuffer = gl.backColor = gl.depthBuffer = 0;
}

void BindCurrentTarget()
{
    GlDevice& gl = Gl();
    // A target whose generation differs from DeviceGeneration() counts as absent, so drawing goes
    // to the back buffer while gl.target still points at it.
    const bool picture = gl.target != nullptr && gl.target->generation == DeviceGeneration();
    glBindFramebuffer(GL_FRAMEBUFFER, picture ? gl.target->framebuffer : gl.backFramebuffer);
    gl.targetWidth = picture ? gl.target->width : gl.info.width;
    gl.targetHeight = picture ? gl.target->height : gl.info.height;
    glViewport(0, 0, gl.targetWidth, gl.targetHeight);
    // Every bind resets the viewport to the whole surface and turns clipping off, so a clip
    // rectangle never carries over to another target.
    SetScissor(nullptr);
}

void GlSetRenderTarget(DeviceTexture* target)
{
    // Quads queued so far are drawn into the surface they were queued for, before the switch.
    SubmitPendingQuads();
    Gl().target = target;
    BindCurrentTarget();
}

void GlSetClipRect(const DeviceRect* rect)
{
    // The new clip applies only to quads queued after this call.
    SubmitPendingQuads();
    SetScissor(rect);
}

void GlClear(const DeviceRect* rect, uint32_t argb, bool clearDepth)
{
    SubmitPendingQuads();
    // The clear obeys the scissor, so the caller's clip is saved here and restored below. The
    // colour and depth write masks are forced on and are left on afterwards.
    GLboolean scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissor[4];
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    SetScissor(rect);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // For example, argb 0x80FF0000 gives red 1.0, green 0.0, blue 0.0 and alpha 128/255, about
    // 0.502.
    glClearColor(float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
                 float(argb >> 24) / 255.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0));
    if (scissorOn) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

bool GlReadBackBuffer(const DeviceRect& rect, void* pixels, int pitch)
{
    SubmitPendingQuads();
    GlDevice& gl = Gl();
    const GlFormat* format = FindGlFormat(gl.info.backBufferFormat);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.backFramebuffer);
    // The pitch in bytes becomes a row length in pixels: with a 4-byte format, a pitch of 2560
    // gives 640.
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / DeviceFormatPixelBytes(gl.info.backBufferFormat));
    glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, format->pixelFormat,
                 format->pixelType, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Rebinding GL_FRAMEBUFFER puts back both the draw and the read bindings that the read binding
    // above changed.
    BindCurrentTarget();
    return glGetError() == GL_NO_ERROR;
}

void GlComposeFrame(const DeviceRect& shown)
{
    SubmitPendingQuads();
    GlDevice& gl = Gl();
    const int width = shown.right - shown.left, height = shown.bottom - shown.top;
    const LeakCheckPause pause;
    // shown is the part of the back buffer to present, and the placement is where it lands in the
    // window. A placement with no area skips the clear and the blit but still waits for GL to
    // finish.
    const PresentPlacement place = PlatformLetterbox(width, height);
    if (place.width > 0 && place.height > 0) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.backFramebuffer);
        // With the scissor off, the clear covers the whole window, which leaves black margins
        // around the picture. The scissor stays off until the next bind.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The back buffer's top row is its row 0; the window's is its last (the margins
        // above and below differ by a pixel at most, so place.y serves from either edge).
        glBlitFramebuffer(shown.left, shown.top, shown.right, shown.bottom, place.x, place.y + place.height,
                          place.x + place.width, place.y, GL_COLOR_BUFFER_BIT, place.unfiltered ? GL_NEAREST : GL_LINEAR);
    }
    // Finished here, so that the swap after it takes the same short time every frame.
    glFinish();
}

void GlShowFrame()
{
    SubmitPendingQuads();
    const LeakCheckPause pause;
    PlatformSwapGlWindow();
    // Compose left the window's framebuffer bound for drawing, so the current target is bound
    // again before the next frame's drawing.
    BindCurrentTarget();
}
