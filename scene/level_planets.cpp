/*
 * A fixed table, built at compile time, pairs a planet's name with a picture index and a tint, and
 * one accessor hands it out by constant reference. Row order is level order: the level selector
 * dresses level i from row i and prints i + 1 on it, so moving a row gives that level another
 * planet. The map takes only the table's size. No two rows share both picture and tint, which
 * keeps planets with the same picture apart, as with Velmora (ocean, white) and Halvane (ocean,
 * aqua).
 */
#include "scene/level_planets.h"

namespace game {
namespace {

// Pictures by kind (indices into planetSkins; 3 is the Earth, kept for the endless mode).
constexpr int kGas = 0, kLava = 1, kIce = 2, kDesert = 4, kToxic = 5, kRocky = 6, kOcean = 7, kCrystal = 8,
              kIceGiant = 9, kCandy = 10;

// Pastel tints: light enough that a multiplied picture keeps its detail.
constexpr engine::Color kWhite{1.00f, 1.00f, 1.00f, 1};
// Each channel of the picture is scaled by the tint's channel: a mid grey of 0.5 under this tint
// becomes 0.50, 0.43, 0.37. The 0.74 here is the lowest channel in the palette.
constexpr engine::Color kPeach{1.00f, 0.86f, 0.74f, 1};
constexpr engine::Color kSky{0.78f, 0.90f, 1.00f, 1};
constexpr engine::Color kMint{0.80f, 1.00f, 0.86f, 1};
constexpr engine::Color kRose{1.00f, 0.80f, 0.90f, 1};
constexpr engine::Color kLilac{0.88f, 0.82f, 1.00f, 1};
constexpr engine::Color kLemon{1.00f, 0.97f, 0.76f, 1};
constexpr engine::Color kAqua{0.76f, 1.00f, 0.96f, 1};
constexpr engine::Color kCoral{1.00f, 0.80f, 0.78f, 1};
constexpr engine::Color kPeriwinkle{0.82f, 0.86f, 1.00f, 1};
constexpr engine::Color kLime{0.90f, 1.00f, 0.78f, 1};

// A table: one entry a row, as written (the formatter leaves it alone).
// clang-format off
constexpr std::array<LevelPlanet, kLevelPlanetCount> kPlanets{{
    {"Velmora", kOcean, kWhite},           {"Quintar", kRocky, kPeach},
    {"Ossiria", kIce, kSky},               {"Drakemoor", kLava, kWhite},
    {"Lumeth", kGas, kLemon},              {"Caelith", kCrystal, kLilac},
    {"Vortanis", kIceGiant, kWhite},       {"Thessrin", kDesert, kPeach},
    {"Ombrix", kToxic, kMint},             {"Glaivra", kCandy, kWhite},
    {"Pyrrhos", kLava, kCoral},            {"Nimbara", kGas, kSky},
    {"Kestrion", kRocky, kPeriwinkle},     {"Halvane", kOcean, kAqua},
    {"Iridune", kCrystal, kWhite},         {"Xeluna", kIce, kLilac},
    {"Marrowen", kDesert, kRose},          {"Sylvatra", kToxic, kLime},
    {"Corvexa", kIceGiant, kPeriwinkle},   {"Tundris", kIce, kWhite},
    {"Ashkarra", kLava, kLemon},           {"Belloran", kCandy, kSky},
    {"Cindralis", kGas, kCoral},           {"Dovrenne", kOcean, kMint},
    {"Ephrilon", kRocky, kWhite},          {"Fenwhist", kToxic, kAqua},
    {"Gorvath", kDesert, kWhite},          {"Hyperis", kCrystal, kSky},
    {"Ixtaval", kIceGiant, kMint},         {"Jadewell", kOcean, kLime},
    {"Kaltros", kLava, kPeriwinkle},       {"Lyravel", kCandy, kLilac},
    {"Mirethos", kGas, kWhite},            {"Novastra", kCrystal, kRose},
    {"Orvenne", kIce, kAqua},              {"Pellucia", kIceGiant, kLemon},
    {"Quarvex", kRocky, kCoral},           {"Rhydonia", kToxic, kWhite},
    {"Sarnoth", kDesert, kLilac},          {"Tirakai", kOcean, kPeach},
    {"Umbrane", kGas, kPeriwinkle},        {"Valdrith", kLava, kRose},
    {"Wyrmfall", kRocky, kLime},           {"Yssolde", kCandy, kAqua},
    {"Zephyria", kIce, kPeach},            {"Amberlune", kDesert, kLemon},
    {"Borealith", kIceGiant, kSky},        {"Crysallon", kCrystal, kMint},
    {"Duskmere", kToxic, kRose},           {"Eidryn", kGas, kLime},
    {"Zentrova Prime", kOcean, kLilac},
}};
// clang-format on

}  // namespace

// The table has static storage, so the reference and the names in it stay valid for the whole run.
// A row too many fails to compile, but a row too few compiles and leaves a last entry with an
// empty name and picture 0.
const std::array<LevelPlanet, kLevelPlanetCount>& levelPlanets() { return kPlanets; }

}  // namespace game
