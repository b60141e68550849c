#pragma once
// Building the one scene in code. buildScene makes every object, template, panel and binding in
// creation order (which is the order of the created() calls), then loads the scene.
//
// Creation order: the audio manager; the menu canvas with the menu controller, its panels, the
// level-select buttons and the shop; the level catalogue (it reads the level buttons); the world
// (backdrop, the two planets, overlay, templates) with the gameplay controller; the HUD canvas;
// the frame-rate overlay; the phone's feedback and screen keeper.
#include "content/content.h"
#include "engine/scene.h"

namespace game {

class AudioManager;
class MainMenu;
class Levels;
class GameManager;
class Shop;
class FPS;

struct SceneBuilder {
    engine::Scene& scene;
    const content::Library& content;

    AudioManager* audio = nullptr;
    MainMenu* menu = nullptr;
    Levels* levels = nullptr;
    GameManager* game = nullptr;
    Shop* shop = nullptr;
    FPS* fps = nullptr;

    engine::Object* menuCanvas = nullptr;  // carries the MainMenu behaviour
    engine::Object* hudCanvas = nullptr;
};

// The frame-rate overlay's object (F3 shows or hides it).
inline constexpr const char* kFpsOverlayName = "FPS";

// Sorting orders of the canvases.
inline constexpr int kHudCanvasOrder = 0;
inline constexpr int kMenuCanvasOrder = 10;

void buildScene(engine::Scene& scene, const content::Library& content);

// The screens, one file each (scene/*.cpp).
void buildAudio(SceneBuilder& b);                                   // audio_objects.cpp
void buildMenu(SceneBuilder& b);                                    // menu_screens.cpp and friends
void buildShopPanel(SceneBuilder& b, engine::Object& theMainMenu);  // shop_screen.cpp (called by buildMenu)
void buildLevelCatalogue(SceneBuilder& b);                          // level_catalogue.cpp
void buildPlayField(SceneBuilder& b);                               // play_field.cpp
void buildHud(SceneBuilder& b);                                     // hud.cpp
void buildFpsOverlay(SceneBuilder& b);                              // fps_overlay.cpp
void buildRecords(SceneBuilder& b);                                 // records_objects.cpp and friends
void buildPhone(SceneBuilder& b);                                   // phone.cpp

}  // namespace game
