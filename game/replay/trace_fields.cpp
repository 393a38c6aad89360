// The names and places of every scalar a trace writes; the pools come from the kinds
// table (object_kinds.cpp).
#include "replay/trace_fields.h"

#include "assets.h"
#include "boss_state.h"
#include "game_state.h"

namespace {

// Each entry pairs a name with the address of the int global it stands for; the address of a
// global is a constant expression, so the table is built at compile time, while reading through it
// gives the variable's value at that moment.
constexpr TracedInt kInts[] = {
    {"in_game", &in_game},
    {"continue_screen", &continue_screen},
    {"stage", &stage},
    {"scroll_y", &scroll_y},
    {"stage_timer", &stage_timer},
    {"stage_phase", &stage_phase},
    {"deco_y_a", &deco_y_a},
    {"deco_y_b", &deco_y_b},
    {"pause_latch", &pause_latch},
    {"best_score", &best_score},
    {"player_x", &player_x},
    {"player_y", &player_y},
    {"player_down", &player_down},
    {"down_timer", &down_timer},
    {"lives", &lives},
    {"score", &score},
    {"kills", &kills},
    {"ground_kills", &ground_kills},
    {"fire_latch", &fire_latch},
    {"fire_hold", &fire_hold},
    {"rapid_fire", &rapid_fire},
    {"lost_life_in_game", &lost_life_in_game},
    {"lost_life_in_stage", &lost_life_in_stage},
    {"no_continue", &no_continue},
    {"continue_choice", &continue_choice},
    {"extend_1_given", &extend_1_given},
    {"extend_2_given", &extend_2_given},
    {"bonus_given_a", &bonus_given_a},
    {"bonus_given_b", &bonus_given_b},
    {"bonus_given_c", &bonus_given_c},
    {"bonus_given_d", &bonus_given_d},
    {"shot_w", &shot_w},
    {"shot_h", &shot_h},
    {"zero_w", &zero_w},
    {"zero_h", &zero_h},
    {"eshot_w", &eshot_w},
    {"eshot_h", &eshot_h},
    {"p61_expl_timer", &p61_expl_timer},
    {"p61_destroyed", &p61_destroyed},
    {"p61_timer", &p61_timer},
    {"p61_firing", &p61_firing},
    {"p61_hp", &p61_hp},
    {"p61_active", &p61_active},
    {"p61_fast", &p61_fast},
    {"lb_expl_timer", &lb_expl_timer},
    {"lb_destroyed", &lb_destroyed},
    {"lb_timer", &lb_timer},
    {"lb_firing", &lb_firing},
    {"lb_hp", &lb_hp},
    {"lb_active", &lb_active},
    {"bs_expl_timer", &bs_expl_timer},
    {"bs_destroyed", &bs_destroyed},
    {"bs_timer", &bs_timer},
    {"bs_firing", &bs_firing},
    {"bs_hp", &bs_hp},
    {"bs_active", &bs_active},
    {"b29_expl_timer", &b29_expl_timer},
    {"b29_destroyed", &b29_destroyed},
    {"b29_timer", &b29_timer},
    {"b29_firing", &b29_firing},
    {"b29_hp", &b29_hp},
    {"b29_active", &b29_active},
};

// The same for doubles; only the listed fields are covered, so bs has x, y and vy but no vx entry,
// and lb alone has a turret angle.
constexpr TracedDouble kDoubles[] = {
    {"p61_x", &p61_x},   {"p61_y", &p61_y},   {"p61_vx", &p61_vx}, {"p61_vy", &p61_vy},
    {"lb_x", &lb_x},     {"lb_y", &lb_y},     {"lb_vx", &lb_vx},   {"lb_vy", &lb_vy},
    {"lb_turret_angle", &lb_turret_angle},
    {"bs_x", &bs_x},     {"bs_y", &bs_y},     {"bs_vy", &bs_vy},
    {"b29_x", &b29_x},   {"b29_y", &b29_y},   {"b29_vx", &b29_vx}, {"b29_vy", &b29_vy},
};


} // namespace

// The spans view static arrays that exist for the whole run and take their length from the array
// itself, so an entry added to a table needs no count changed anywhere else.
std::span<const TracedInt> TracedInts() { return kInts; }
// Callers see the entries in the order they are declared in the tables above, so reordering a
// table changes that order.
std::span<const TracedDouble> TracedDoubles() { return kDoubles; }
