// The shop's two lines of items. Built in code on every start and refresh; ownership is never held
// here but read from the store by item number ("miss"/"sat" + position).
#include "shop/shop.h"

namespace game {

// Null until firstActive() stores the shop here, and null again once that shop is destroyed.
Shop* Shop::Instance = nullptr;

namespace {

// A row carries no number: its position becomes the item's id and, behind "miss" or "sat", its key
// in the store. Row 3 of kMissiles is therefore "miss3". Inserting or reordering rows would hand
// existing purchases to other items and put kUpgrades on the tech page out of step.
struct Entry {
    // In stars, 0 or more: buyItem() subtracts it from the balance without checking its sign.
    int price;
    const char* name;
    const char* desc;
};

// The texts are shown to the player exactly as written here, typos included.
constexpr Entry kMissiles[] = {
    {0, "Rocket-0", "A regular Rocket"},
    {5, "Rocket-x5", "Decrease the planet rotating speed by +5%"},
    {15, "Rocket-y0", "Increase the chance of gettings stars by +5%"},
    {20, "Rocket-K29", "Increase the chance of getting the missile outside of orbit by +5%"},
    {30, "Rocket #12", "Decrease the planet rotating speed by +5%"},
    {40, "Rocket-99", "Increase the chance of gettings stars by +5%"},
    {50, "Rocket-M0n", "Increase the chance of getting the missile outside of orbit by +5%"},
    {70, "Rocket-xyz", "Decrease the planet rotating speed by +5%"},
    {90, "Rocket alpha", "Increase the chance of gettings stars by +5%"},
    {120, "Rocket-X90", "Increase the chance of getting the missile outside of orbit by +5"},
    {200, "Rocket Miner S2", "Double the stars collected"},
    {250, "Missle #56", "Decrease the planet rotating speed by +5%"},
    {300, "Rocket DCR", "Decrease the planet rotating speed by +5%"},
    {400, "Rocket Omega 3", "Increase the chance of getting the missile outside of orbit by +5"},
};

// Numbered from 0 on its own, apart from the missiles, so both lines have an item 3 under
// different keys.
constexpr Entry kSatellites[] = {
    {0, "Sat-0", "A regular Sattelite"},
    {5, "Sat X 24", "Decrease the speed of orbiting objects by +5%"},
    {15, "Sat_HP", "Increase the chance of gettings hearts by +5%"},
    {20, "Sat #4", "Increase lifespan by +1"},
    {30, "Sat Orb-X", "Decrease the speed of orbiting objects by +5%"},
    {40, "Sat-Q55", "Increase lifespan by +1"},
    {50, "GSAT 20", "Increase the chance of gettings hearts by +5%"},
    {70, "A1-sat2", "Increase lifespan by +1"},
    {85, "Sat-OM", "Decrease the speed of orbiting objects by +5%"},
    {100, "Sat-xu", "Increase lifespan by +1"},
    {120, "Sat 78-R", "Decrease the speed of orbiting objects by +5%"},
    {150, "Sat-D1", "Increase lifespan by +1"},
    {200, "ASAT-9", "Decrease the speed of orbiting objects by +5%"},
    {300, "O-SAT-0", "Increase lifespan by +1"},
    {400, "SAT-TA", "Increase the chance of gettings hearts by +5%"},
    {500, "Sat #909", "Increase lifespan by +1"},
};

}  // namespace

// The comparison matters when another shop has since become Instance: destroying the older one
// must not clear the pointer to the newer.
Shop::~Shop() {
    if (Instance == this) Instance = nullptr;
}

// Rebuilds both lists from the tables, so references to earlier records are dead after this call.
// Run it before updateButtons(), which reads names and prices from the lists.
void Shop::initInfo() {
    updateStars();
    // Without the clearing, a refresh would append a second set of records behind the first.
    missleInfo.clear();
    stalliteInfo.clear();
    missleInfo.reserve(std::size(kMissiles));
    stalliteInfo.reserve(std::size(kSatellites));
    int id = 0;
    for (const Entry& e : kMissiles) missleInfo.emplace_back(id++, e.price, e.name, e.desc);
    // Satellites start again at 0, otherwise their ids would carry on from the last missile.
    id = 0;
    for (const Entry& e : kSatellites) stalliteInfo.emplace_back(id++, e.price, e.name, e.desc);
}

}  // namespace game
