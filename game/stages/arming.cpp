// Arming pooled records.
#include "stages/arming.h"

#include "pools.h"

namespace {

constexpr double kFromTheLeftAngle = -1.6;
constexpr double kFromTheRightAngle = 1.6;

} // namespace

// Only the three state fields are set; position, velocity, hp, timer and pattern keep what the
// pooled record last held.
void Arm(GameObject& object)
{
    object.active = 1;
    object.destroyed = 0;
    object.expl_timer = 0;
}

void ArmAt(GameObject& object, double x, double y)
{
    Arm(object);
    object.x = x;
    object.y = y;
}

void ArmDivingJ7w(int k, double x, double y)
{
    GameObject& j7w = j7ws[k];
    ArmAt(j7w, x, y);
    j7w.vx = 0;
    j7w.vy = 1.5;
    j7w.firing = 0;
}

void ArmSweepingBearcat(int k, double x, double y, int pattern)
{
    GameObject& bearcat = bearcats[k];
    ArmAt(bearcat, x, y);
    bearcat.vy = 0;
    // Any pattern other than 0 takes the leftward speed and the right-hand angle.
    bearcat.vx = pattern == 0 ? 5 : -5;
    bearcat.angle = pattern == 0 ? kFromTheLeftAngle : kFromTheRightAngle;
    bearcat.pattern = pattern;
}

void PlaceBearcat(int k, double x, double y, int pattern)
{
    GameObject& bearcat = bearcats[k];
    bearcat.x = x;
    bearcat.y = y;
    bearcat.pattern = pattern;
    bearcat.active = 1;
}

void ArmJu87(int k, double x, double y)
{
    GameObject& ju87 = ju87s[k];
    ArmAt(ju87, x, y);
    // With hp 5, TakeArmouredHit needs six hits to destroy it.
    ju87.hp = 5;
    ju87.timer = 0;
    ju87.firing = 0;
}

void ArmSecondGekkoPair()
{
    ArmAt(gekkos[1], gekkos[1].x, -190);
    ArmAt(gekkos[2], 100, -190);
    // Armour is set after ArmAt, which leaves hp alone.
    gekkos[1].hp = gekkos[2].hp = 10;
}

void ArmCar(int k, double x, double y, double vy, int pattern, double angle)
{
    GameObject& car = cars[k];
    ArmAt(car, x, y);
    car.vy = vy;
    car.pattern = pattern;
    car.angle = angle;
    car.timer = 0;
}
