// The first run's terms, the story that types itself, the tutorial card that starts level 0, and
// the link and contact buttons.
#include <string>

#include "audio/audio_manager.h"
#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "menus/main_menu.h"
#include "state/keys.h"

namespace game {
namespace {

constexpr float kLetterSeconds = 0.07f;
constexpr float kMarkStep = 0.25f;
constexpr float kMarkFade = 0.9f;
constexpr const char* kGameTitle = "Zentrova";

// The link buttons find the sound manager in the scene rather than through its instance.
void linkClick(engine::Scene& scene) {
    if (AudioManager* audio = scene.findComponent<AudioManager>()) audio->Play("click");
}

bool unreservedInForms(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '*';
}

}  // namespace

void MainMenu::agreed() {
    clickSound();
    termsPanel->setActive(false);
    StoryBegin();
    if (prefs().getInt(state::kFirstTuto) == 0) openTutorial();
}

void MainMenu::StoryBegin() {
    storyPanel->setActive(true);
    // A story still typing from an earlier start would interleave its letters with this one.
    if (!stroyCo2.empty()) stop(stroyCo2);
    storyLines2 = storyLines;
    finishedStory = false;
    textButton->text = "Skip";
    storyText->text.clear();
    storyText->text.reserve(storyLines.size());  // the letters then arrive without reallocating
    typing();
    for (engine::Image* mark : xmarksStory) {
        tweens().completeAll(mark->object());
        tweens().alpha(*mark, 0, 0).unscaled();
    }
    float t = 0;
    for (int i = 0; i < static_cast<int>(xmarksStory.size()); ++i) {
        t += kMarkStep;
        start(setActive(i, t));
    }
}

engine::Sequence MainMenu::setActive(int i, float t) {
    co_await engine::waitRealtime(t);
    tweens().alpha(*xmarksStory[static_cast<std::size_t>(i)], 1, kMarkFade).unscaled();
}

void MainMenu::typing() {
    if (!storyLines2.empty())
        stroyCo2 = start(typeLetter(storyLines2.front()));
    else
        textButton->text = "Ok";
}

engine::Sequence MainMenu::typeLetter(char c) {
    co_await engine::waitRealtime(kLetterSeconds);
    storyText->text.push_back(c);
    storyLines2.erase(0, 1);
    typing();
}

void MainMenu::skipStory() {
    clickSound();
    if (!stroyCo2.empty()) stop(stroyCo2);
    finishedStory = true;
    storyPanel->setActive(false);
}

void MainMenu::openTutorial() {
    tutoPanel->setActive(true);
    stars->setActive(false);
    hearts->setActive(false);
    switch (prefs().getInt(state::kGameMode)) {
        case 0: firstTutoText->text = "Tap to launch and Deploy satellites"; break;
        case 1: firstTutoText->text = "Tap to launch Missiles outside the atmosphere"; break;
        case 2:
            firstTutoText->text = "Tap to launch and Deploy satellites\ncollect stars and hearts";
            stars->setActive(true);
            hearts->setActive(true);
            break;
        default: break;
    }
}

void MainMenu::clickTutorial() {
    if (handingOver) return;
    clickSound();
    if (prefs().getInt(state::kFirstTuto) == 0) {
        beginHandOver();
        introAnimation();
        start(afterLoadGameMode1(0));
        prefs().setInt(state::kFirstTuto, 1);
    }
    tutoPanel->setActive(false);
}

void MainMenu::openLink(const std::string& link) {
    linkClick(scene());
    platform().openURL(link);
}

void MainMenu::SendEmail() {
    linkClick(scene());
    const std::string subject = MyEscapeURL(kGameTitle);
    const std::string body = MyEscapeURL("");
    platform().openURL("mailto:" + contactAddress + "?subject=" + subject + "&body=" + body);
}

std::string MainMenu::MyEscapeURL(std::string_view url) {
    // Form encoding (a space becomes "+"), then every "+" becomes "%20" for e-mail clients. A "+"
    // of the input was already escaped as %2B, so only spaces turn into %20.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string form;
    form.reserve(url.size() * 3);
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreservedInForms(c)) {
            form.push_back(ch);
        } else if (c == ' ') {
            form.push_back('+');
        } else {
            form.push_back('%');
            form.push_back(kHex[c >> 4]);
            form.push_back(kHex[c & 0x0F]);
        }
    }
    std::string escaped;
    escaped.reserve(form.size() * 3);
    for (const char ch : form) {
        if (ch == '+')
            escaped += "%20";
        else
            escaped.push_back(ch);
    }
    return escaped;
}

}  // namespace game
