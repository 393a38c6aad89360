/// @file
/// @brief The screen, pictures loaded from files, and drawing them.
///
/// The graphics operations a game calls: the screen, pictures loaded from files, and
/// drawing them.
///
/// The screen is a back buffer of the chosen size (640 x 480 by default) that the
/// window shows scaled, its aspect kept. Coordinates are pixels of the current draw
/// target, the origin at the top-left corner, y growing downwards. Pictures are
/// named by handles (positive ints) that stay valid until DeletePicture,
/// DeleteAllPictures or EngineShutdown; -1 means none. Except where a call says so,
/// everything here works only after EngineStartup and on its thread: before, it
/// returns -1. A failure that has a reason beyond a bad handle is logged, and
/// GetLastErrorText() (core.h) gives the reason of any failure.
#pragma once

#include <cstdint>

/// @name Colour depths
/// The colour bits SelectScreenMode takes.
/// @{
constexpr int kColorBits16 = 16; ///< R5G6B5 back buffer (full screen); a window follows the desktop
constexpr int kColorBits32 = 32; ///< 8 bits per channel
/// @}

/// @name Draw targets
/// The screens SetDrawTarget and GetPictureSize take besides a drawable picture's handle.
/// @{
constexpr int kBackScreen = -2;  ///< the back buffer: draw, then PresentFrame
constexpr int kFrontScreen = -4; ///< the screen as shown: what is drawn appears without PresentFrame
/// @}

/// @name Draw flags
/// The transFlag, turnFlag and fillFlag arguments of the draw calls.
/// @{
constexpr int kOpaque = 0;      ///< transFlag: every pixel drawn, transparent ones in the transparent colour
constexpr int kTransparent = 1; ///< transFlag: the picture's transparent pixels are left out
constexpr int kNoMirror = 0;    ///< turnFlag: the picture as it is
constexpr int kMirror = 1;      ///< turnFlag: the picture mirrored left to right
constexpr int kOutline = 0;     ///< fillFlag: the rectangle's one-pixel border only
constexpr int kFilled = 1;      ///< fillFlag: the whole rectangle
/// @}

/// @name Blend modes
/// The modes ChooseBlendMode takes: how a drawn pixel (its colour times the brightness,
/// its alpha times the blend parameter) meets the pixel under it. Modes without an
/// effect of their own draw as the mode named beside them; they keep their numbers so
/// that programs written for them go on working.
/// @{
constexpr int kBlendModeNone = 0;       ///< drawn over what is there (the default)
constexpr int kBlendModeAlpha = 1;      ///< mixed with what is there by alpha: param 128 is half and half
constexpr int kBlendModeAdd = 2;        ///< added to what is there, scaled by alpha
constexpr int kBlendModeSubtract = 3;   ///< subtracted from what is there, scaled by alpha
constexpr int kBlendModeMultiply = 4;   ///< what is there multiplied by the drawn colour
constexpr int kBlendModeAdd5 = 5;       ///< as kBlendModeAdd
constexpr int kBlendModeNone6 = 6;      ///< as kBlendModeNone
constexpr int kBlendModeNone7 = 7;      ///< as kBlendModeNone
constexpr int kBlendModeKeepTarget = 8; ///< opaque draws leave the target unchanged; transparent ones draw as kBlendModeNone
constexpr int kBlendModeInvert = 9;     ///< the drawn colour times the inverse of what is there: white inverts it
constexpr int kBlendModeAlpha10 = 10;   ///< as kBlendModeAlpha
constexpr int kBlendModeMultiply11 = 11; ///< as kBlendModeMultiply
constexpr int kBlendModeAlpha12 = 12;   ///< as kBlendModeAlpha
constexpr int kBlendModeAdd13 = 13;     ///< as kBlendModeAdd
constexpr int kBlendModeCopy = 14;      ///< the drawn colour replaces what is there, alpha ignored
constexpr int kBlendModeSubtract15 = 15; ///< as kBlendModeSubtract
/// @}

/// @name Filter modes
/// How SetFilterMode samples a picture that is scaled or turned.
/// @{
constexpr int kFilterModeNearest = 0; ///< the nearest texel: sharp pixels (the default)
constexpr int kFilterModeBilinear = 1;///< the four nearest texels mixed: smooth
constexpr int kFilterModeAnisotropic = 2;///< smooth, and sharper on pictures drawn much smaller
/// @}

/// @name Colours
/// @{

/// The colour code of (r, g, b) in the screen's layout, for DrawRectangle and the
/// text calls: R5G6B5 on a 16-bit screen, 0xFF000000 | 0xRRGGBB on a 32-bit screen.
/// Works before start-up (as for a 32-bit screen); the code follows the colour depth
/// the screen really has, so make codes after start-up.
/// @param r,g,b 0..255 each; only the low byte of each is used.
uint32_t GetColorCode(int r, int g, int b);

/// @}

/// @name Screen mode
/// The back buffer's size and colour depth, and the frame rate.
/// @{

/// Chooses the screen: the back buffer's size, its colour depth and the frame rate.
/// Before start-up it records the choice. Afterwards it changes the screen at once and
/// deletes every picture and font on the way (load them again).
/// @param width,height The screen in pixels, 1 or more (640 x 480 by default).
/// @param colorBits kColorBits16 or kColorBits32 (8 is accepted, but no full screen
///        can be made with it; any other value is refused). A window takes the
///        desktop's depth, full screen the one asked for.
/// @param refreshRate Frames per second PresentFrame keeps to (0: 60).
/// @return 0; -1 for a value out of range or a change that failed (the screen is then
///         as before); -2 when the change failed and the screen fell back to
///         640 x 480 x 16.
int SelectScreenMode(int width, int height, int colorBits, int refreshRate);

/// Whether PresentFrame keeps the frame rate: on by default. Off, a frame is shown as
/// soon as it is drawn, with no waiting (for tests and benchmarks). Works before and
/// after start-up; whether the swap itself waits for the display is settled at start-up.
/// @param wait 1 keep the rate, 0 no waiting.
/// @return 0.
int SetWaitVSync(int wait);

/// @}

/// @name Screen scaling
/// How the screen is scaled into a window or full screen of another size, its aspect
/// kept and the rest black.
/// @{
constexpr int kScalingSmooth = 0;         ///< smooth (the default); sharp where the size is a whole multiple
constexpr int kScalingSharp = 1;          ///< sharp pixels at any size
constexpr int kScalingWholeMultiples = 2; ///< sharp pixels at the largest whole-number multiple that fits

/// Chooses how the screen is scaled into the window. Works before and after start-up.
/// @param scaling kScalingSmooth, kScalingSharp or kScalingWholeMultiples.
/// @return 0; -1 for another value.
int SetScreenScaling(int scaling);

/// @}

/// @name Draw target and present
/// Where drawing goes, clearing it, showing the frame and saving it.
/// @{

/// Chooses where drawing goes. Changing to a target of another size sets the clip
/// area to the whole new target.
/// @param target kBackScreen (what the game normally draws on), kFrontScreen, or the
///        handle of a picture made by CreateDrawablePicture.
/// @return 0; -1 for any other handle.
int SetDrawTarget(int target);

/// A rectangle of the draw target, in pixels.
struct ClearRect {
    int left;   ///< first column
    int top;    ///< first row
    int right;  ///< the column after the last one
    int bottom; ///< the row after the last one
};

/// Clears the draw target to the background colour, black.
/// @param rect The part to clear; null (or a negative left or top) clears it all.
/// @return 0, also before start-up (nothing happens then).
int ClearTargetScreen(const ClearRect* rect = nullptr);

/// Shows the back buffer: everything drawn since the last present appears, and the
/// call returns when the next frame may start (60 times a second by default: vsync
/// where the display runs at that rate, a timer elsewhere).
/// @return 0; -1 before start-up, once the program is ending, or when the picture
///         could not be shown.
int PresentFrame();

/// Saves the back buffer as it is now (with what has been drawn since the last
/// present) as a PNG file of the screen's size, 8 bits a channel.
/// @param path The file to write, replaced when it exists (a plain path, not
///        translated).
/// @return 0; -1 before start-up, for a null path, or when the file cannot be
///         written (logged).
int SaveScreenshot(const char* path);

/// @}

/// @name Pictures
/// @{

/// Loads a picture from a PNG, BMP, JPEG, TGA or DDS file (or the engine's raw BGRA
/// images), through the program's archives when there are any. What kTransparent
/// leaves out depends on whether the picture has an alpha channel:
/// - Without one (an RGB PNG, a JPEG, a 24-bit BMP): the pixels exactly in the
///   transparent colour (SetTransparentColor; black by default) are left out.
/// - With one (an RGBA or grey-and-alpha PNG, a PNG with a transparency chunk, or any
///   picture with a companion alpha file: "ship_a.png" beside "ship.png", its red or
///   grey channel read as alpha): the picture is mixed with what is under it by its
///   alpha, so alpha 0 is left out and alpha 128 is half and half; the transparent
///   colour plays no part, and an opaque black pixel is drawn.
///
/// Drawn with kOpaque, every pixel is drawn and the alpha is not used.
/// @param path The file, "\" or "/" separated, relative to the working directory; a
///        component missing in its exact case is found ignoring case.
/// @param flag Pass 0.
/// @return A picture handle; -1 when the file is missing or cannot be read or decoded
///         (the log gives the path and the reason), before start-up, or for a null path.
int LoadPictureFile(const char* path, int flag);

/// Names a picture file the program will load soon, so that the engine reads it now
/// and decodes it on a worker thread; the next LoadPictureFile of the very same path
/// string then only makes its textures. Called before EngineStartup, the file is read
/// and decoded during start-up, while the window and the device are made. Preparing
/// changes nothing a load returns or logs: a file that cannot be read or decoded is
/// simply loaded, and fails, as if it had not been prepared. A prepared file never
/// loaded is freed at EngineShutdown.
/// @param path The file, as LoadPictureFile will be given it.
/// @return 0; -1 for a null path.
int PreparePictureFile(const char* path);

/// Sets the colour that pictures loaded afterwards leave out when drawn with
/// kTransparent (black by default). Pictures loaded before keep theirs. Works before
/// start-up.
/// @param red,green,blue 0..255 each; only the low byte of each is used.
/// @return 0.
int SetTransparentColor(int red, int green, int blue);

/// The size of a picture, or of the screen for kBackScreen and kFrontScreen.
/// @param handle A picture handle, kBackScreen or kFrontScreen.
/// @param width,height Receive the size in pixels; either may be null.
/// @return 0; -1 for an invalid handle.
int GetPictureSize(int handle, int* width, int* height);

/// Deletes a picture; its handle is invalid afterwards. Pictures derived from it
/// (DerivePicture) stay valid: the pixels are freed with the last of them.
/// @return 0; -1 for an invalid handle.
int DeletePicture(int handle);

/// Deletes every picture, the glyph caches of fonts included: text then shows again
/// only with fonts made afterwards. EngineShutdown does this itself.
void DeleteAllPictures();

/// Asks to be told when a picture is deleted, by the program or by the engine.
/// @param handle A picture handle.
/// @param flag Set to 0 now and to 1 when the picture is deleted; it must stay valid
///        until then, or until the notice is removed with null.
/// @return 0; -1 for an invalid handle.
int SetDeleteNotify(int handle, int* flag);

/// Fills a drawable picture with one colour; other pictures stay as they are.
/// @param handle A picture handle.
/// @param red,green,blue,alpha 0..255 each (clamped).
/// @return 0, also for a picture that is not drawable; -1 for an invalid handle.
int FillPicture(int handle, int red, int green, int blue, int alpha);

/// A picture whose pixels are all zero: black, and left out when drawn with
/// kTransparent. To draw into a picture, make it with CreateDrawablePicture.
/// @param width,height In pixels, 1 or more.
/// @return A picture handle, or -1.
int CreateEmptyPicture(int width, int height);

/// A picture that can be the draw target (SetDrawTarget), filled (FillPicture) and
/// drawn like any other; it starts black. It has no file behind it, so its contents
/// are lost when a full screen loses the display; draw it again after such a change.
/// @param width,height In pixels, 1 or more.
/// @return A picture handle, or -1.
int CreateDrawablePicture(int width, int height);

/// A picture that is a part of another and shares its pixels (no copy), for sprite
/// sheets.
/// @param x,y The part's top-left corner in the source, inside it.
/// @param width,height The part's size, 1 or more; cut to what the source has.
/// @param sourceHandle The picture the part is taken from.
/// @return A picture handle; -1 for an invalid source or a corner outside it.
int DerivePicture(int x, int y, int width, int height, int sourceHandle);

/// @}

/// @name Drawing
/// Every draw call returns 0 when it draws and also when nothing of it lies inside the
/// clip area, and -1 for an invalid handle or before start-up. Draws are batched: what
/// they draw reaches the target at the latest with PresentFrame or SetDrawTarget.
/// transFlag is kTransparent or kOpaque, turnFlag kMirror or kNoMirror.
/// @{

/// Draws a picture unscaled with its top-left corner at (x, y).
int DrawPicture(int x, int y, int handle, int transFlag);

/// Draws a picture stretched onto the rectangle from (x1, y1) to (x2, y2) (the second
/// corner exclusive). x2 < x1 mirrors it left to right, y2 < y1 upside down.
/// @return As the other draws, and -1 when x1 == x2 or y1 == y2.
int DrawPictureStretched(int x1, int y1, int x2, int y2, int handle, int transFlag);

/// DrawPictureStretched with coordinates in fractions of a pixel.
int DrawPictureStretchedF(float x1, float y1, float x2, float y2, int handle, int transFlag);

/// Draws the part of a picture from (srcX, srcY) of size width x height with its
/// top-left corner at (x, y).
/// @param x,y Where the part's top-left corner goes on the target.
/// @param srcX,srcY The part's top-left corner in the picture.
/// @param width,height The part's size.
/// @param handle A picture handle.
/// @param transFlag kTransparent or kOpaque.
/// @param turnFlag kMirror mirrors the part left to right within the same rectangle.
/// @return As the other draws; a width or height of 0 draws nothing.
int DrawPictureRegion(int x, int y, int srcX, int srcY, int width, int height, int handle, int transFlag, int turnFlag);

/// Draws a picture scaled and turned: its point (cx, cy) lands on (x, y), and it is
/// scaled and turned about that point.
/// @param x,y Where the picture's point (cx, cy) goes on the target.
/// @param cx,cy The point of the picture it turns about, in its pixels.
/// @param scale 1.0 for the picture's own size.
/// @param angle In radians, clockwise on the screen.
/// @param handle A picture handle.
/// @param transFlag kTransparent or kOpaque.
/// @param turnFlag kMirror mirrors the picture left to right about its own middle
///        before it is turned.
int DrawPictureRotated(int x, int y, int cx, int cy, double scale, double angle, int handle, int transFlag,
                       int turnFlag);

/// Draws a picture onto any four-cornered shape: its top-left, top-right,
/// bottom-right and bottom-left corners land on (x1, y1) .. (x4, y4). The clip area
/// applies; the shape is not cut at it beforehand.
int DrawPictureQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int handle,
                    int transFlag);

/// Draws a rectangle from (x1, y1) to (x2, y2), the second corner exclusive; the
/// corners may be given in any order.
/// @param x1,y1,x2,y2 The two corners.
/// @param colorCode A code from GetColorCode.
/// @param fillFlag kFilled or kOutline (a one-pixel border inside the rectangle).
/// @return 0; -1 before start-up.
int DrawRectangle(int x1, int y1, int x2, int y2, uint32_t colorCode, int fillFlag);

/// Limits every draw to a rectangle of the draw target, from (x1, y1) to (x2, y2), the
/// second corner exclusive, in any order; it is cut to the target. An empty rectangle
/// draws nothing until the next call. SetDrawTarget to a target of another size
/// resets it to the whole target.
/// @return 0.
int SetClipArea(int x1, int y1, int x2, int y2);

/// Chooses how what is drawn meets what is there (see the blend modes above).
/// @param mode kBlendModeNone .. kBlendModeSubtract15 (0..15).
/// @param param 0..255 (clamped): the drawn pixels' alpha for every mode but
///        kBlendModeNone (255 opaque).
/// @return 0; -1 for a mode out of range (nothing changes).
int ChooseBlendMode(int mode, int param);

/// Multiplies every drawn colour, pictures and rectangles alike: (128, 128, 128) draws
/// a white picture mid-grey; (255, 255, 255), the default, leaves colours as they are.
/// @param red,green,blue 0..255 each (clamped).
/// @return 0.
int SetBrightness(int red, int green, int blue);

/// SetBrightness with the three values as 0xRRGGBB.
/// @return 0.
int SetBrightnessColor(uint32_t rgb);

/// Chooses how pictures are sampled when they are scaled or turned.
/// @param mode kFilterModeNearest (the default), kFilterModeBilinear or
///        kFilterModeAnisotropic.
/// @return 0; -1 for another value.
int SetFilterMode(int mode);

/// @}

/// @name Frame timing
/// How fast frames are shown, measured by PresentFrame on a monotonic microsecond
/// clock: a frame lasts from one PresentFrame showing its picture to the next. Both
/// work after EngineStartup, on its thread; start-up forgets the frames of a run before.
/// @{

/// @return The length of the last frame in microseconds (16667 at 60 frames per
///         second), at most 2147483647; 0 until two frames have been presented; -1
///         before start-up (with the error text).
int GetFrameMicroseconds();

/// @return The frames per second over the last second of presents: the frames that
///         ended less than a second before the last PresentFrame, divided by the
///         time they took (a frame slower than a second counts alone); 0 until two
///         frames have been presented; -1 before start-up (with the error text).
double GetFramesPerSecond();

/// @}

/// @name Shapes
/// Pixels, lines, boxes, circles, ovals and triangles in a colour code from
/// GetColorCode. They draw on any draw target, through the clip area, the blend mode
/// and the brightness, exactly as DrawRectangle does, and join the same batch: a run of
/// shapes with nothing changed between them reaches the device as one draw. A pixel's
/// centre sits on whole coordinates, so (10, 20) is the middle of the pixel in column
/// 10 of row 20; a shape covers the pixels whose centres lie inside it. Each call
/// returns 0 when it draws and also when nothing of it lies inside the clip area, and
/// -1, with GetLastErrorText saying why, before start-up, for a fillFlag other than
/// kFilled or kOutline, a thickness below 1, a coordinate that is not a finite number,
/// or a radius that is negative or not finite. Only after start-up, on its thread.
/// @{

/// Draws one pixel.
/// @param x,y The pixel's column and row on the draw target.
/// @param colorCode A code from GetColorCode.
/// @return 0; -1 before start-up.
int DrawPixel(int x, int y, uint32_t colorCode);

/// Draws a line from (x1, y1) to (x2, y2), both end points included. A one-pixel line
/// has exactly one pixel in every column from the first end point's to the last's (in
/// every row, for a line taller than it is wide), the one whose centre lies nearest the
/// line, so a line from (0, 0) to (4, 2) draws (0, 0), (1, 0) or (1, 1), (2, 1),
/// (3, 1) or (3, 2), (4, 2). A thicker line is a rectangle `thickness` pixels across,
/// centred on the line and reaching half a pixel past each end point, so that a level
/// line covers the columns of its end points exactly; one of no length is a square.
/// @param x1,y1,x2,y2 The end points, in pixels (fractions allowed).
/// @param colorCode A code from GetColorCode.
/// @param thickness The width in pixels, 1 or more.
/// @return As the other shapes.
int DrawLine(float x1, float y1, float x2, float y2, uint32_t colorCode, int thickness = 1);

/// Draws a box from (x1, y1) to (x2, y2), the second corner exclusive, the corners in
/// any order, as DrawRectangle does, with an outline of any thickness.
/// @param x1,y1,x2,y2 The two corners.
/// @param colorCode A code from GetColorCode.
/// @param fillFlag kFilled, or kOutline: a border `thickness` pixels wide inside the
///        box, each pixel drawn once (a box no more than twice as wide or tall as the
///        border is drawn filled).
/// @param thickness The border's width in pixels, 1 or more (checked also when filled).
/// @return As the other shapes; a box of no width or height draws nothing.
int DrawBox(int x1, int y1, int x2, int y2, uint32_t colorCode, int fillFlag, int thickness = 1);

/// Draws a circle about (cx, cy). It covers the pixels whose centres lie within
/// radius + 1/2 of the centre, so a circle of radius r about a pixel's centre is
/// 2r + 1 pixels across (radius 0 is that one pixel). It is drawn as a polygon whose
/// sides keep within a tenth of a pixel of the true circle: as many corners as that
/// takes, rounded up to a multiple of four, from 8 for the smallest circles to 1024,
/// so it looks round at any size (radius 10 has 24 corners, 100 has 72).
/// @param cx,cy The centre, in pixels (fractions allowed).
/// @param radius In pixels, 0 or more.
/// @param colorCode A code from GetColorCode.
/// @param fillFlag kFilled, or kOutline: a ring `thickness` pixels wide inside the
///        circle's edge (filled when the ring would reach the centre).
/// @param thickness The ring's width in pixels, 1 or more (checked also when filled).
/// @return As the other shapes.
int DrawCircle(float cx, float cy, float radius, uint32_t colorCode, int fillFlag, int thickness = 1);

/// Draws an oval about (cx, cy) with the radii rx across and ry down, as DrawCircle
/// draws a circle: each radius reaches half a pixel further, and the corners are
/// counted from the larger radius.
/// @param cx,cy The centre, in pixels (fractions allowed).
/// @param rx,ry The radii in pixels, 0 or more each.
/// @param colorCode A code from GetColorCode.
/// @param fillFlag kFilled, or kOutline: a ring `thickness` pixels wide inside the
///        edge (filled when the ring would reach the centre).
/// @param thickness The ring's width in pixels, 1 or more (checked also when filled).
/// @return As the other shapes.
int DrawOval(float cx, float cy, float rx, float ry, uint32_t colorCode, int fillFlag, int thickness = 1);

/// Draws a triangle with the corners (x1, y1), (x2, y2) and (x3, y3), in any order.
/// Filled, it covers the pixels whose centres lie inside it (where an edge runs through
/// a centre, only the triangle's left and top edges keep it, so triangles sharing an
/// edge never both draw a pixel). Its outline is the three one-pixel lines between the
/// corners, as DrawLine draws them, each corner drawn once.
/// @param x1,y1,x2,y2,x3,y3 The corners, in pixels (fractions allowed).
/// @param colorCode A code from GetColorCode.
/// @param fillFlag kFilled or kOutline.
/// @return As the other shapes.
int DrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colorCode, int fillFlag);

/// @}

/// @name Picture parts on four corners
/// @{

/// Draws a part of a picture, such as one frame of a sprite sheet, onto any
/// four-cornered shape, as DrawPictureQuad draws a whole picture: the part's top-left,
/// top-right, bottom-right and bottom-left corners land on (x1, y1) .. (x4, y4). The
/// clip area, blend mode, brightness and filter apply as to the other picture draws,
/// and parts of one picture drawn in a row join one batch.
/// @param x1,y1,x2,y2,x3,y3,x4,y4 The corners on the target, in pixels.
/// @param srcX,srcY The part's top-left corner in the picture, in its pixels.
/// @param width,height The part's size, 1 or more; the part lies inside the picture.
/// @param handle A picture handle.
/// @param transFlag kTransparent or kOpaque.
/// @return 0, also when nothing of it lies inside the clip area; -1, with
///         GetLastErrorText saying why, before start-up, for an invalid handle or a
///         part that does not lie inside the picture.
int DrawPictureRegionQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int srcX,
                          int srcY, int width, int height, int handle, int transFlag);

/// @}
