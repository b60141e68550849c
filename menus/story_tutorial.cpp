// Skeleton: to be written.
#include "menus/main_menu.h"

namespace game {


void MainMenu::agreed() {}

void MainMenu::StoryBegin() {}

void MainMenu::skipStory() {}

void MainMenu::openTutorial() {}

void MainMenu::clickTutorial() {}

void MainMenu::openLink(const std::string&) {}

void MainMenu::SendEmail() {}

std::string MainMenu::MyEscapeURL(std::string_view) { return {}; }

engine::Sequence MainMenu::setActive(int, float) { co_return; }

engine::Sequence MainMenu::typeLetter(char) { co_return; }

void MainMenu::typing() {}

}  // namespace game
