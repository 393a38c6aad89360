// The graphics operations a game calls.
#pragma once

#include <cstdint>

// The colour code of (r, g, b) in the screen's layout: R5G6B5 on a 16-bit screen,
// 0xFF000000 | RGB on a 32-bit screen. Each channel is taken as a byte.
uint32_t GetColorCode(int r, int g, int b);

// Screen and present.
// Chooses the screen size, colour depth and refresh rate (before start-up).
int SelectScreenMode(int width, int height, int colorBits, int refreshRate);
// Present on the display's refresh (on by default); read when the device is made.
int SetWaitVSync(int wait);
// How the screen is scaled into a window or full screen of another size, its aspect
// kept and the rest black: smooth (the default), sharp pixels, or sharp pixels at
// whole-number multiples only. Works before and after start-up.
constexpr int kScalingSmooth = 0;
constexpr int kScalingSharp = 1;
constexpr int kScalingWholeMultiples = 2;
int SetScreenScaling(int scaling);
// The draw target: -2 back screen, -4 front screen, or a drawable picture.
int SetDrawTarget(int target);
struct ClearRect {
    int left, top, right, bottom; // right and bottom exclusive
};
// Clears the rectangle (null: the whole target) to the background colour.
int ClearTargetScreen(const ClearRect* rect = nullptr);
// Shows the frame drawn so far and waits for the next display refresh.
int PresentFrame();
// Saves the back buffer as a PNG file: 0 or -1.
int SaveScreenshot(const char* path);

// Pictures.
int LoadPictureFile(const char* path, int flag);
int SetTransparentColor(int red, int green, int blue);
// For -2 and -4 the screen size. Either output may be null.
int GetPictureSize(int handle, int* width, int* height);
int DeletePicture(int handle);
void DeleteAllPictures();
int SetDeleteNotify(int handle, int* flag);
int FillPicture(int handle, int red, int green, int blue, int alpha);
int CreateEmptyPicture(int width, int height);
// A picture that can be the draw target.
int CreateDrawablePicture(int width, int height);
int DerivePicture(int x, int y, int width, int height, int sourceHandle);

// Drawing.
int DrawPicture(int x, int y, int handle, int transFlag);
int DrawPictureStretched(int x1, int y1, int x2, int y2, int handle, int transFlag);
int DrawPictureStretchedF(float x1, float y1, float x2, float y2, int handle, int transFlag);
int DrawPictureRegion(int x, int y, int srcX, int srcY, int width, int height, int handle, int transFlag, int turnFlag);
int DrawPictureRotated(int x, int y, int cx, int cy, double scale, double angle, int handle, int transFlag,
                       int turnFlag);
int DrawPictureQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int handle,
                    int transFlag);
int DrawRectangle(int x1, int y1, int x2, int y2, uint32_t colorCode, int fillFlag);
int SetClipArea(int x1, int y1, int x2, int y2);
int ChooseBlendMode(int mode, int param);
int SetBrightness(int red, int green, int blue);
// The brightness given as 0xRRGGBB.
int SetBrightnessColor(uint32_t rgb);
int SetFilterMode(int mode);
