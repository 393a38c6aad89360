// The stage background and music, as the stage's row gives them: the tile scrolled by
// scroll_y, with stage 2's grey strip and stage 3's background formation under a
// cloud layer.
#include "screens/stage_background.h"

#include "assets.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/sound.h>
#include "sound_calls.h"
#include "stages/stages.h"

namespace {

constexpr int kCloudTileHeight = 300;
constexpr int kStage3TileChange = 800; // stage 3 flies over the second tile from this frame

// A tune that has ended (the stage's own or a boss tune) gives way to the stage tune
// on the next frame.
void KeepStageTunePlaying(const char* tune)
{
    if (tune != nullptr && IsBackgroundMusicPlaying() == 0) PlayTuneOnce(tune);
}

void DrawFormationAndClouds()
{
    DrawPictureStretched(100, deco_y_a, 220, deco_y_a + 100, betty_pic, 1);
    DrawPictureStretched(400, deco_y_a, 500, deco_y_a + 100, betty_pic, 1);
    DrawPictureStretched(200, deco_y_a + 150, 350, deco_y_a + 300, b29_pic, 1);
    DrawPicture(0, deco_y_b, haikei_kumo_pic, 1);
    DrawPicture(0, deco_y_b - kCloudTileHeight, haikei_kumo_pic, 1);
}

} // namespace

void DrawPlainBackground() { DrawScrollingTile(haikei1_pic); }

void DrawStripBackground()
{
    DrawScrollingTile(haikei2_pic);
    DrawRectangle(140, deco_y_b, 500, deco_y_a, GetColorCode(180, 180, 180), 1);
}

void DrawFormationBackground()
{
    DrawScrollingTile(stage_timer >= kStage3TileChange ? haikei2_pic : haikei1_pic);
    if (deco_y_b != 0) DrawFormationAndClouds();
}

void DrawScrollingTile(int picture)
{
    DrawPicture(0, scroll_y, picture, 1);
    DrawPicture(0, scroll_y - kBackgroundTileHeight, picture, 1);
}

void DrawStageBackground()
{
    const StageScript* row = StageRow(stage);
    if (row == nullptr) return;
    KeepStageTunePlaying(row->tune);
    row->drawBackground();
}
