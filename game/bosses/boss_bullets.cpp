// The bullets of a boss.
#include "bosses/boss_bullets.h"

#include "assets.h"
#include <korvex/graphics.h>
#include "shared_rules.h"

// Moves each bullet by its speed, then tests it against the player from the position it has just
// reached, so a hit counts on the frame it arrives.
void FlyBulletsAtPlayer(std::span<GameObject> bullets)
{
    for (GameObject& bullet : bullets) {
        MoveObject(bullet);
        TestBulletAgainstPlayer(bullet);
    }
}

void DrawEnemyBullets(std::span<const GameObject> bullets)
{
    for (const GameObject& bullet : bullets) DrawPicture(ScreenCoordinate(bullet.x), ScreenCoordinate(bullet.y), eshot_pic, 1);
}
