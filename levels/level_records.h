/*
 * Holds the data from which a planet is dressed and its play is set up. A levelInfo joins a
 * planetProperty, for looks, with a planetInfo, for play, and GameManager::loadLevel() reads both
 * through the const accessors. Copying a record copies its numbers and name, but the pad lists
 * stay shared, so a change made to a list through one copy shows in the others.
 */
#pragma once
// The level records: a planet's presentation (name, picture, tint) and its gameplay numbers.
// Value types with private fields, one constructor taking every field in order, and a read/write
// accessor per field.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace game {

using IntList = std::shared_ptr<std::vector<int>>;  // shared by a record and its table row

class planetProperty {
public:
    planetProperty(int levelNumber, std::string name, const engine::Sprite* image, engine::Color color)
        : levelNumber(levelNumber), name(std::move(name)), image(image), color(color) {}
    int& LevelNumber() { return levelNumber; }
    int LevelNumber() const { return levelNumber; }
    std::string& Name() { return name; }
    const std::string& Name() const { return name; }
    // The sprite is not owned, so it must outlive the record. It may be null, in which case
    // loadLevel() gives the body no texture.
    const engine::Sprite*& Image() { return image; }
    const engine::Sprite* Image() const { return image; }
    engine::Color& Color() { return color; }
    engine::Color Color() const { return color; }

private:
    int levelNumber;
    std::string name;
    const engine::Sprite* image;
    engine::Color color;
};

class planetInfo {
public:
    // loadLevel() dereferences the moon list in every mode and the satellite list in mode 1, so a
    // level without spawners needs an empty list, not a null one.
    planetInfo(int missleNumber, float orbetingSpeed, float rotatingSpeed, IntList moonLocation,
               IntList sattaliteLocation)
        : missleNumber(missleNumber),
          orbetingSpeed(orbetingSpeed),
          rotatingSpeed(rotatingSpeed),
          moonLocation(std::move(moonLocation)),
          sattaliteLocation(std::move(sattaliteLocation)) {}
    int& MissleNumber() { return missleNumber; }
    int MissleNumber() const { return missleNumber; }
    float& OrbetingSpeed() { return orbetingSpeed; }
    float OrbetingSpeed() const { return orbetingSpeed; }
    float& RotatingSpeed() { return rotatingSpeed; }
    float RotatingSpeed() const { return rotatingSpeed; }
    IntList& MoonLocation() { return moonLocation; }
    // Only the pointer is const here; the vector behind it can still be changed.
    const IntList& MoonLocation() const { return moonLocation; }
    IntList& SattaliteLocation() { return sattaliteLocation; }
    const IntList& SattaliteLocation() const { return sattaliteLocation; }

private:
    int missleNumber;
    float orbetingSpeed;
    float rotatingSpeed;
    // Entries index the pads of the planet body from 0, and one that is out of range makes
    // loadLevel() throw.
    IntList moonLocation;
    IntList sattaliteLocation;
};

class levelInfo {
public:
    // Both parts are taken by value and moved in, so a caller passing temporaries avoids copying
    // the name.
    levelInfo(planetProperty planet, planetInfo planetinfo)
        : planet(std::move(planet)), planetinfo(std::move(planetinfo)) {}
    planetProperty& Planet() { return planet; }
    const planetProperty& Planet() const { return planet; }
    planetInfo& Planetinfo() { return planetinfo; }
    const planetInfo& Planetinfo() const { return planetinfo; }

private:
    planetProperty planet;
    planetInfo planetinfo;
};

}  // namespace game
