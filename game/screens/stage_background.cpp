// The stage background and music: the tile chosen by stage, scrolled by scroll_y, with stage 2's
// grey strip and stage 3's background formation under a cloud layer.
#include "screens/stage_background.h"

#include "assets.h"
#include "game_state.h"
#include <korvex/graphics.h>
#include <korvex/sound.h>
#include "sound_calls.h"

namespace {

constexpr int kCloudTileHeight = 300;
constexpr int kStage3TileChange = 800; // stage 3 flies over the second tile from this frame

// The stage's tune, or null for stage 4, whose music is a looping sound.
const char* StageTune()
{
    switch (stage) {
    case 1:
    case 5: return "Data\\Trial.mid";
    case 2: return "Data\\diver.mid";
    case 3: return "Data\\Mad_Broker.mid";
    case 6: return "Data\\Sunset_Sunflower.mid";
    default: return nullptr;
    }
}

// A tune that has ended (the stage's own or a boss tune) gives way to the stage tune
// on the next frame.
void KeepStageTunePlaying()
{
    const char* tune = StageTune();
    if (tune != nullptr && IsBackgroundMusicPlaying() == 0) PlayTuneOnce(tune);
}

void DrawStripOfStage2()
{
    DrawScrollingTile(haikei2_pic);
    DrawRectangle(140, deco_y_b, 500, deco_y_a, GetColorCode(180, 180, 180), 1);
}

void DrawFormationAndClouds()
{
    DrawPictureStretched(100, deco_y_a, 220, deco_y_a + 100, betty_pic, 1);
    DrawPictureStretched(400, deco_y_a, 500, deco_y_a + 100, betty_pic, 1);
    DrawPictureStretched(200, deco_y_a + 150, 350, deco_y_a + 300, b29_pic, 1);
    DrawPicture(0, deco_y_b, haikei_kumo_pic, 1);
    DrawPicture(0, deco_y_b - kCloudTileHeight, haikei_kumo_pic, 1);
}

void DrawBackgroundOfStage3()
{
    DrawScrollingTile(stage_timer >= kStage3TileChange ? haikei2_pic : haikei1_pic);
    if (deco_y_b != 0) DrawFormationAndClouds();
}

} // namespace

void DrawScrollingTile(int picture)
{
    DrawPicture(0, scroll_y, picture, 1);
    DrawPicture(0, scroll_y - kBackgroundTileHeight, picture, 1);
}

void DrawStageBackground()
{
    KeepStageTunePlaying();
    switch (stage) {
    case 1:
    case 4:
    case 5:
    case 6: DrawScrollingTile(haikei1_pic); break;
    case 2: DrawStripOfStage2(); break;
    case 3: DrawBackgroundOfStage3(); break;
    default: break;
    }
}
