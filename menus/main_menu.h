#pragma once
// The menu controller: its screens, the transition overlay, the title pulse, the message pop-ups,
// the first run, the hand-over to a game and back, levels and map, settings and music, story and
// tutorial, the moving background and the skins gameplay dresses its objects with.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace game {

class MainMenu : public engine::BehaviourOf<MainMenu> {
public:
    static MainMenu* Instance;

    engine::Object* levelSelector = nullptr;
    engine::Object* mainMenu = nullptr;
    int gamemode = 0;
    engine::Object* animationBlock = nullptr;
    engine::Object* coverShield = nullptr;  // over the tiles: up from an intro until the outro's last tile is gone
    engine::Object* buttonTouch = nullptr;
    std::vector<engine::Color> planetColor;
    std::vector<const engine::Sprite*> planetSkins;
    std::vector<const engine::Sprite*> misselsSkins;  // owned missile skins (built by refreshSkins)
    std::vector<const engine::Sprite*> satsSkins;     // owned satellite skins
    std::vector<const engine::Sprite*> moonSkins;
    std::vector<const engine::Sprite*> misselSkins;
    std::vector<const engine::Sprite*> satSkins;
    std::vector<const engine::Sprite*> misselSkins_r;
    std::vector<const engine::Sprite*> backgroundImages;
    std::vector<engine::Image*> animationImages;
    std::vector<engine::Object*> levelButtons;
    engine::Window* messageWindow = nullptr;
    engine::Text* messageText = nullptr;
    engine::Text* theTitle = nullptr;
    std::string currentMusicPlaying = "music1";
    std::vector<engine::Color> startsColors;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* touchToggle = nullptr;
    engine::Toggle* graphicToggle = nullptr;
    engine::Scrollbar* scrollbar = nullptr;
    std::vector<engine::Object*> mapX;
    std::vector<engine::Image*> AnimatedStars1, AnimatedStars2, AnimatedStars3, AnimatedStars4, AnimatedStars5,
        AnimatedStars6, AnimatedStars7, AnimatedStars8, AnimatedStars9, AnimatedStars10, AnimatedStars11,
        AnimatedStars12, AnimatedStars13, AnimatedStars14, AnimatedStars15, AnimatedStars16;
    std::vector<engine::Image*> AllAnimatedStars;
    engine::Object* tutoPanel = nullptr;
    engine::Object* termsPanel = nullptr;
    engine::Object* storyPanel = nullptr;
    engine::Object* theMainMenu = nullptr;
    engine::Object* mainMenuPanel = nullptr;
    engine::Object* gameModesPanel = nullptr;
    engine::Object* levelSelectorPanel = nullptr;
    engine::Text* levelSelectorHeading = nullptr;  // shows the name of the chosen mode
    engine::Object* infoPanel = nullptr;
    engine::Object* mapPanel = nullptr;
    engine::Object* shopPanel = nullptr;
    engine::Object* buyPanel = nullptr;
    engine::Object* settingsPanel = nullptr;
    engine::Object* exitMenuPanel = nullptr;
    engine::Window* messageCardWindow = nullptr;
    engine::Color cyan{0, 1, 1, 1};
    engine::Color red{1, 0, 0, 1};
    bool gameStarted = false;
    bool tutorialActive = false;
    engine::Object* continueButton = nullptr;
    engine::Text* highscoreText = nullptr;
    engine::Text* starsText = nullptr;
    engine::Text* storyText = nullptr;
    engine::Text* textButton = nullptr;
    std::vector<engine::Image*> xmarksStory;
    engine::Text* firstTutoText = nullptr;
    engine::Object* stars = nullptr;
    engine::Object* hearts = nullptr;

    // Settings of the game: where the link and contact buttons lead.
    std::string contactAddress;
    std::string gameLink;

    ~MainMenu() override;
    void created() override;
    void firstActive() override;
    void update() override;

    // --- shared state and transitions
    void introAnimation();
    void outroAnimation();
    void backgroundAnimationStart();
    void backgroundAnimationStop();
    void checkContineButton();
    void messageAppear(std::string_view text);
    void clickSound();
    void backsound();
    void tellWhenSavingFails();      // once per run of failed saves, in the message pop-up
    bool titlePulsePending() const;  // co1 holds a running sequence
    void stopTitlePulse();           // stops the sequence held in co1 (gameplay calls it)

    // --- start-up, hand-over, back key, exit
    // One hand-over to a game at a time (a level, the endless mode, the tutorial, a restart): a
    // request made while one is underway is ignored until its game is set up.
    bool beginHandOver();
    void endHandOver() { handingOver = false; }
    bool handOverUnderway() const { return handingOver; }
    engine::Sequence afterLoadGameMode1(int level);
    void LoadGameMode3();
    void physicalButton();
    void exitGame();

    // --- level selector and map
    void gameModeSelector(int i);
    void LoadGameMode1(int level);
    void checkMap();

    // --- settings and music
    void touchStatus();
    void updateToggles();
    void toggleMusic();
    void toggleSoundFx();
    void toggleTouch();
    void toggleGraphics();
    void playMusic();
    void playMusic(const std::string& musicName);
    void stopMusic();

    // --- story, terms, tutorial, contact
    void agreed();
    void StoryBegin();
    void skipStory();
    void openTutorial();
    void clickTutorial();
    void openLink(const std::string& link);
    void SendEmail();
    static std::string MyEscapeURL(std::string_view url);

    // --- what the menu's buttons do (panels.cpp); each press plays the click
    void press(void (MainMenu::*operation)());  // the click, then the operation
    void openPanel(engine::Object& panel);      // opens over the one in front
    void closePanel(engine::Object& panel);
    void replacePanel(engine::Object& shown, engine::Object& hidden);  // shown in place of hidden
    void openWindow(engine::Window& window);
    void closeWindow(engine::Window& window);
    void continueGame();  // the continue button: resumes the paused game behind the menu
    void openSettings();  // the switches show the stored values
    void openMap();       // the markers show the progress
    // A game-mode button: the level selector opens with the mode's name over its list.
    void chooseMode(int mode, std::string_view name);
    // A level button: starts the level or says why not; a start puts the main panel back behind
    // the cover.
    void chooseLevel(int level);
    // The endless-mode button: starts it and puts the main panel back behind the cover.
    void chooseEndless();
    // A settings switch was flipped: the setting has its say, then the switch shows what is stored
    // (a stored value other than 0 or 1 is not flipped, so neither is the switch).
    void settingSwitched(engine::Toggle& toggle, void (MainMenu::*toggleSetting)(), std::string_view key, bool on);

    // --- moving background
    void animatedBackground();
    void refetch(engine::Image& img, engine::Vec2 start, engine::Vec2 end);

    // --- skins
    void refreshSkins();
    void setSkins(int type);

    int levelCount() const { return levelCounts; }
    const std::string& storyRemaining() const { return storyLines2; }

private:
    friend struct ScriptAccess;

    void applyGraphicsSetting();
    void arrangeForTheReturn();
    void dressTiles();
    engine::Sequence startAnimation();
    engine::Sequence uncoverWhenReady();
    engine::Sequence expandAfter(float t, int i);
    engine::Sequence diflateAfter(float t, int i);
    engine::Sequence disableBlock();
    engine::Sequence lowerShield(float t);
    engine::Sequence startColor();
    engine::Sequence retract();
    engine::Sequence afterLoadGameMode3();
    engine::Sequence restorePanelsBehindCover();
    engine::Sequence changeValue(float value);
    engine::Sequence setActive(int i, float t);
    engine::Sequence typeLetter(char c);
    void typing();
    std::array<std::vector<engine::Image*>*, 16> lanes();

    int levelCounts = 0;
    bool handingOver = false;
    bool toldSavingFails = false;
    engine::SequenceHandle co1;
    engine::SequenceHandle shieldCo;
    engine::SequenceHandle blockCo;  // the pending disableBlock of the last outro
    engine::Vec3 angleMove{1, 0, 0};
    float speed = 1;
    float time = 1;
    std::string storyLines =
        "After years of colonizing half of our galaxy, it's your job to operate the installations of satellites "
        "and to launch missiles to discover and explore more planets.";
    std::string storyLines2;
    engine::SequenceHandle stroyCo2;
    bool finishedStory = false;
};

}  // namespace game
