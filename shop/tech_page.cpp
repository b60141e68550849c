// The tech page: what the owned items add up to. The same rule the endless mode applies when a
// game is set up, worked out here from the ownership keys on their own.
#include <string>

#include "engine/prefs_store.h"
#include "menus/main_menu.h"
#include "shop/shop.h"
#include "state/keys.h"

namespace game {
namespace {

// The switch in setTechInfo() has no default, so a new value needs its own case and running total
// there, or its rows would add nothing.
enum class Total { StarChance, HeartChance, LifeSpan, ExitOrbit, RotatingSpeed, OrbetingSpeed };

// The flag picks the key prefix and the item number is the row in that line's catalogue table. The
// amount is in percent points, except for LifeSpan, where it is a plain count.
struct Upgrade {
    bool missile;
    int item;
    Total total;
    int amount;
};

// Missile 10 doubles stars instead, and the two starting items add nothing.
constexpr Upgrade kUpgrades[] = {
    {true, 1, Total::RotatingSpeed, 5},   {true, 2, Total::StarChance, 5},     {true, 3, Total::ExitOrbit, 5},
    {true, 4, Total::RotatingSpeed, 5},   {true, 5, Total::StarChance, 5},     {true, 6, Total::ExitOrbit, 5},
    {true, 7, Total::RotatingSpeed, 5},   {true, 8, Total::StarChance, 5},     {true, 9, Total::ExitOrbit, 5},
    {true, 11, Total::RotatingSpeed, 5},  {true, 12, Total::RotatingSpeed, 5}, {true, 13, Total::ExitOrbit, 5},
    {false, 1, Total::OrbetingSpeed, 5},  {false, 2, Total::HeartChance, 5},   {false, 3, Total::LifeSpan, 1},
    {false, 4, Total::OrbetingSpeed, 5},  {false, 5, Total::LifeSpan, 1},      {false, 6, Total::HeartChance, 5},
    {false, 7, Total::LifeSpan, 1},       {false, 8, Total::OrbetingSpeed, 5}, {false, 9, Total::LifeSpan, 1},
    {false, 10, Total::OrbetingSpeed, 5}, {false, 11, Total::LifeSpan, 1},     {false, 12, Total::OrbetingSpeed, 5},
    {false, 13, Total::LifeSpan, 1},      {false, 14, Total::HeartChance, 5},  {false, 15, Total::LifeSpan, 1},
};

// A switch, not a sum, so it is read by itself in setTechInfo(). It must stay equal to the row of
// the doubling missile in the catalogue.
constexpr int kDoubleStarsMissile = 10;

}  // namespace

// Adds up the amounts of the owned items and writes one label per total. Owning missiles 1 and 4
// gives 5 + 5, shown as "Rotating speed -10%". It starts from scratch on each call, so opening the
// page again does not add twice.
void Shop::setTechInfo() {
    MainMenu::Instance->clickSound();

    // The life span starts at 3, which the player has without upgrades; with the seven satellites
    // that each add 1 it reaches 10.
    int starChanceTotal = 0, heartChanceTotal = 0, lifeSpanTotal = 3, exitOrbitTotal = 0;
    int rotatingTotal = 0, orbetingTotal = 0;
    for (const Upgrade& u : kUpgrades) {
        const std::string key = state::key(u.missile ? state::kMissPrefix : state::kSatPrefix, u.item);
        if (prefs().getInt(key) != 1) continue;  // only a bought item (exactly 1) counts
        switch (u.total) {
            case Total::StarChance: starChanceTotal += u.amount; break;
            case Total::HeartChance: heartChanceTotal += u.amount; break;
            case Total::LifeSpan: lifeSpanTotal += u.amount; break;
            case Total::ExitOrbit: exitOrbitTotal += u.amount; break;
            case Total::RotatingSpeed: rotatingTotal += u.amount; break;
            case Total::OrbetingSpeed: orbetingTotal += u.amount; break;
        }
    }
    // The same exact test for 1 as in the loop, so other values leave doubling off.
    const bool doubled = prefs().getInt(state::key(state::kMissPrefix, kDoubleStarsMissile)) == 1;

    starChance->text = "Star Chance +" + std::to_string(starChanceTotal) + "%";
    heartChance->text = "Heart Chance +" + std::to_string(heartChanceTotal) + "%";
    lifeSpan->text = "Life Span: " + std::to_string(lifeSpanTotal);
    exitOrbit->text = "Exit Atmosphere chance +" + std::to_string(exitOrbitTotal) + "%";
    doubleStars->text = doubled ? "Double stars enabled" : "Double stars disabled";
    // Both speed totals are kept as positive reductions; the minus sign is part of the label.
    rotatingSpeed->text = "Rotating speed -" + std::to_string(rotatingTotal) + "%";
    orbetingSpeed->text = "Orbiting speed -" + std::to_string(orbetingTotal) + "%";
}

}  // namespace game
