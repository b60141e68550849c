// The menu's shared state: the transition overlay of planet tiles, the title pulse, the message
// pop-up, the continue button and the two button sounds.
#include "audio/audio_manager.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "menus/main_menu.h"

namespace game {

namespace {
constexpr float kTileTweenSeconds = 0.2f;  // a tile grows or shrinks
}  // namespace

MainMenu* MainMenu::Instance = nullptr;

MainMenu::~MainMenu() {
    // An instance that has since taken the pointer stays registered.
    if (Instance == this) Instance = nullptr;
}

// Skins change at once while tints fade over half a second. Tiles draw independently, so several
// may look alike; both source lists need at least one entry.
void MainMenu::dressTiles() {
    for (engine::Image* tile : animationImages)
        tweens().color(*tile, planetColor[random().index(planetColor.size())], 0.5f).unscaled();
    for (engine::Image* tile : animationImages) tile->sprite = planetSkins[random().index(planetSkins.size())];
}

void MainMenu::introAnimation() {
    animationBlock->setActive(true);
    // An outro still under way must not uncover this intro, nor take the overlay away under it.
    stop(shieldCo);
    stop(blockCo);
    coverShield->setActive(true);
    dressTiles();
    float t = 0;
    for (int i = 0; i < static_cast<int>(animationImages.size()); ++i) {
        // Tile i starts after 0.03 * (i + 1) seconds. The hand-over waits 1 s before switching
        // screens, which leaves room for 26 tiles: 26 * 0.03 + 0.2 = 0.98 s.
        t += 0.03f;
        start(expandAfter(t, i));
    }
}

engine::Sequence MainMenu::expandAfter(float t, int i) {
    co_await engine::waitRealtime(t);
    tweens().scale(animationImages[static_cast<std::size_t>(i)]->object(), 1, kTileTweenSeconds).unscaled();
}

void MainMenu::outroAnimation() {
    animationBlock->setActive(true);
    float t = 0;
    for (int i = 0; i < static_cast<int>(animationImages.size()); ++i) {
        t += 0.03f;
        start(diflateAfter(t, i));
    }
    // After the loop t is the last tile's start, so adding the tween time drops the shield once
    // that tile is gone: 20 tiles give 0.6 + 0.2 = 0.8 s. The handle lets a new intro cancel this.
    shieldCo = start(lowerShield(t + kTileTweenSeconds));
    blockCo = start(disableBlock());
}

engine::Sequence MainMenu::lowerShield(float t) {
    co_await engine::waitRealtime(t);
    coverShield->setActive(false);
}

engine::Sequence MainMenu::diflateAfter(float t, int i) {
    co_await engine::waitRealtime(t);
    tweens().scale(animationImages[static_cast<std::size_t>(i)]->object(), 0, kTileTweenSeconds).unscaled();
}

// The wait is a fixed second, whatever the number of tiles. Until the block is inactive, update()
// does not look at the back key.
engine::Sequence MainMenu::disableBlock() {
    co_await engine::waitRealtime(1);
    animationBlock->setActive(false);
}

// One round of an endless two-second pulse: the title shrinks to 1 during the first second,
// retract() grows it to 1.2 during the next, and startColor() then calls this again with a new
// random colour.
void MainMenu::backgroundAnimationStart() {
    tweens().scale(theTitle->object(), 1, 1).unscaled();
    tweens().color(*theTitle, startsColors[random().index(startsColors.size())], 1).unscaled();
    // Only the sequence that repeats the round is kept, so stopping co1 prevents the next round,
    // but a retract() already waiting still grows the title once.
    co1 = start(startColor());
    start(retract());
}

engine::Sequence MainMenu::startColor() {
    co_await engine::waitRealtime(2);
    backgroundAnimationStart();
}

engine::Sequence MainMenu::retract() {
    co_await engine::waitRealtime(1);
    tweens().scale(theTitle->object(), 1.2f, 1).unscaled();
}

void MainMenu::backgroundAnimationStop() {
    if (!co1.empty()) stop(co1);
}

bool MainMenu::titlePulsePending() const { return running(co1); }

void MainMenu::stopTitlePulse() { stop(co1); }

void MainMenu::checkContineButton() { continueButton->setActive(GameManager::Instance->gameInProgress); }

void MainMenu::messageAppear(std::string_view text) {
    messageWindow->object().setActive(true);
    messageWindow->open();
    // The text is copied, so callers may pass a temporary string.
    messageText->text = std::string(text);
}

void MainMenu::tellWhenSavingFails() {
    // The store keeps every value and keeps trying; the player should know before quitting.
    const bool failing = prefs().failing();
    if (failing && !toldSavingFails)
        messageAppear("Your progress could not be saved. The game keeps trying: free some space on this device.");
    // Remembering the last state makes this safe to call every frame: failing states of no, yes,
    // yes, no, yes give a message at the second and the fifth call only.
    toldSavingFails = failing;
}

void MainMenu::clickSound() { AudioManager::instance->Play("click"); }

void MainMenu::backsound() { AudioManager::instance->Play("back"); }

}  // namespace game
