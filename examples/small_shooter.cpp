// A small complete game: a ship at the bottom of the screen, enemies that dive from the
// top, bullets, a score, three lives, and a title and game-over screen. It shows the
// usual shape of a game on the engine: load everything after start-up, then one loop
// that reads the keys, updates the world, draws it and presents the frame.
//   Z or Space: start / fire     arrow keys: move     Escape: quit
#include "example_run.h"

#include <korvex/korvex.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kShipSpeed = 5, kBulletSpeed = 10, kFireInterval = 8;

struct Sprite {
    int picture = -1;
    int width = 0, height = 0;
};

struct Thing {
    float x = 0, y = 0, dx = 0, dy = 0; // top-left corner, and movement per frame
};

enum class Screen { Title, Playing, GameOver };

struct Game {
    Sprite ship, enemy, bullet, stars;
    int laserSound = -1, blastSound = -1, font = -1;
    Screen screen = Screen::Title;
    Thing player;
    std::vector<Thing> bullets, enemies;
    int score = 0, best = 0, lives = 3;
    int fireWait = 0, spawnWait = 0, invincible = 0, scroll = 0, frame = 0;
    bool fireHeld = false;
    bool autopilot = false; // the ship flies and fires by itself (headless runs)
};

Sprite LoadSprite(const char* path)
{
    Sprite sprite;
    sprite.picture = LoadPictureFile(path, 0);
    GetPictureSize(sprite.picture, &sprite.width, &sprite.height);
    return sprite;
}

bool Overlap(const Thing& a, const Sprite& as, const Thing& b, const Sprite& bs)
{
    // A little smaller than the pictures, so that a hit looks like one.
    constexpr float kMargin = 4;
    return a.x + kMargin < b.x + bs.width - kMargin && b.x + kMargin < a.x + as.width - kMargin &&
           a.y + kMargin < b.y + bs.height - kMargin && b.y + kMargin < a.y + as.height - kMargin;
}

void StartPlaying(Game* game)
{
    game->screen = Screen::Playing;
    game->score = 0;
    game->lives = 3;
    game->bullets.clear();
    game->enemies.clear();
    game->player = {float(kScreenWidth - game->ship.width) / 2, float(kScreenHeight - 60), 0, 0};
    game->invincible = 60;
}

void MovePlayer(Game* game)
{
    Thing& p = game->player;
    const bool sway = game->autopilot && game->frame % 120 < 60;
    if (IsKeyDown(kKeyLeft) || sway) p.x -= kShipSpeed;
    if (IsKeyDown(kKeyRight) || (game->autopilot && !sway)) p.x += kShipSpeed;
    if (IsKeyDown(kKeyUp)) p.y -= kShipSpeed;
    if (IsKeyDown(kKeyDown)) p.y += kShipSpeed;
    p.x = std::clamp(p.x, 0.0f, float(kScreenWidth - game->ship.width));
    p.y = std::clamp(p.y, float(kScreenHeight / 2), float(kScreenHeight - game->ship.height));

    // Fire on the press, then every kFireInterval frames while held.
    const bool fire = IsKeyDown(kKeyZ) || IsKeyDown(kKeySpace) || game->autopilot;
    if (fire && (!game->fireHeld || --game->fireWait <= 0)) {
        const float x = p.x + float(game->ship.width - game->bullet.width) / 2;
        game->bullets.push_back({x, p.y - float(game->bullet.height), 0, -kBulletSpeed});
        StartSound(game->laserSound, kPlayBackground, 1);
        game->fireWait = kFireInterval;
    }
    game->fireHeld = fire;
}

void SpawnEnemies(Game* game)
{
    if (--game->spawnWait > 0) return;
    // Faster and more often as the score grows.
    const int level = std::min(game->score / 500, 8);
    game->spawnWait = 40 - level * 3 + GetRandomInt(20);
    const float x = float(GetRandomInt(kScreenWidth - game->enemy.width));
    const float dx = float(GetRandomInt(4) - 2) * 0.5f;
    game->enemies.push_back({x, float(-game->enemy.height), dx, 2.0f + float(level) * 0.3f});
}

// Moves everything, removes what left the screen, and settles hits.
void UpdateWorld(Game* game)
{
    for (Thing& b : game->bullets) b.y += b.dy;
    for (Thing& e : game->enemies) {
        e.x += e.dx;
        e.y += e.dy;
        if (e.x < 0 || e.x > float(kScreenWidth - game->enemy.width)) e.dx = -e.dx;
    }
    std::erase_if(game->bullets, [&](const Thing& b) { return b.y < -float(game->bullet.height); });
    std::erase_if(game->enemies, [](const Thing& e) { return e.y > kScreenHeight; });

    for (Thing& e : game->enemies) {
        for (Thing& b : game->bullets) {
            if (b.y < -100 || !Overlap(b, game->bullet, e, game->enemy)) continue;
            b.y = e.y = -1000; // both leave the screen and are removed below
            game->score += 100;
            StartSound(game->blastSound, kPlayBackground, 1);
        }
    }
    std::erase_if(game->bullets, [](const Thing& b) { return b.y <= -1000; });
    std::erase_if(game->enemies, [](const Thing& e) { return e.y <= -1000; });
    game->best = std::max(game->best, game->score);

    if (game->invincible > 0) {
        --game->invincible;
        return;
    }
    for (const Thing& e : game->enemies) {
        if (!Overlap(game->player, game->ship, e, game->enemy)) continue;
        StartSound(game->blastSound, kPlayBackground, 1);
        game->invincible = 120;
        if (--game->lives == 0) game->screen = Screen::GameOver;
        break;
    }
}

void DrawBackground(Game* game)
{
    game->scroll = (game->scroll + 1) % game->stars.height;
    for (int y = game->scroll - game->stars.height; y < kScreenHeight; y += game->stars.height)
        for (int x = 0; x < kScreenWidth; x += game->stars.width) DrawPicture(x, y, game->stars.picture, kOpaque);
}

void DrawWorld(const Game& game)
{
    for (const Thing& e : game.enemies) DrawPicture(int(e.x), int(e.y), game.enemy.picture, kTransparent);
    for (const Thing& b : game.bullets) DrawPicture(int(b.x), int(b.y), game.bullet.picture, kTransparent);
    // The ship blinks while it cannot be hit.
    if (game.screen == Screen::Playing && (game.invincible / 4) % 2 == 0)
        DrawPicture(int(game.player.x), int(game.player.y), game.ship.picture, kTransparent);
    const uint32_t white = GetColorCode(255, 255, 255), edge = GetColorCode(0, 0, 0);
    DrawFormattedTextWithFont(10, 8, white, game.font, "SCORE %06d", game.score);
    DrawFormattedTextWithFont(250, 8, white, game.font, "BEST %06d", game.best);
    DrawFormattedTextWithFont(520, 8, white, game.font, "LIVES %d", game.lives);
    if (game.screen == Screen::Title) {
        DrawTextWithFont(200, 200, "SMALL SHOOTER", GetColorCode(255, 220, 80), game.font, edge);
        DrawTextWithFont(170, 240, "Z or Space to start", white, game.font, edge);
    } else if (game.screen == Screen::GameOver) {
        DrawTextWithFont(230, 200, "GAME OVER", GetColorCode(255, 80, 80), game.font, edge);
        DrawTextWithFont(170, 240, "Z or Space to play again", white, game.font, edge);
    }
}

bool LoadGame(Game* game)
{
    game->ship = LoadSprite("assets/hero.png");
    game->enemy = LoadSprite("assets/enemy.png");
    game->bullet = LoadSprite("assets/bullet.png");
    game->stars = LoadSprite("assets/stars.png");
    game->laserSound = LoadSoundFile("assets/laser.wav", 4, -1); // -1 without audio: plays nothing
    game->blastSound = LoadSoundFile("assets/blast.wav", 4, -1);
    game->font = CreateFontToHandle(nullptr, 22, -1, kFontTypeAntialiasEdge, -1, 1, 0, -1, -1);
    return game->ship.picture != -1 && game->enemy.picture != -1 && game->bullet.picture != -1 &&
           game->stars.picture != -1 && game->font != -1;
}

} // namespace

int main(int argc, char** argv)
{
    ExampleRun run = ReadExampleOptions(argc, argv);
    ChangeWindowMode(1);
    SetWindowTitle("Korvex example: a small shooter");
    if (EngineStartup() == -1) return 1;
    SetDrawTarget(kBackScreen);

    Game game;
    if (!LoadGame(&game)) {
        EngineShutdown();
        return 1;
    }
    // A headless run shows a game in progress: no one is at the keys, so the ship
    // starts at once and flies itself.
    if (run.frameLimit > 0) {
        game.autopilot = true;
        StartPlaying(&game);
    }

    do {
        const bool start = IsKeyDown(kKeyZ) || IsKeyDown(kKeySpace);
        if (game.screen != Screen::Playing && start && !game.fireHeld) StartPlaying(&game);
        if (game.screen == Screen::Playing) {
            MovePlayer(&game);
            SpawnEnemies(&game);
            UpdateWorld(&game);
        } else {
            game.fireHeld = start;
        }
        ++game.frame;
        ClearTargetScreen();
        DrawBackground(&game);
        DrawWorld(game);
    } while (NextFrame(&run));

    EngineShutdown();
    return 0;
}
