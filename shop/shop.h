#pragma once
// The shop: 14 missiles and 16 satellites for stars. Every item is a skin and an upgrade of the
// endless mode; the tech page adds the upgrades up.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour.h"
#include "engine/renderers.h"
#include "engine/ui.h"

namespace game {

class Shop : public engine::BehaviourOf<Shop> {
public:
    // The layout both item records share: number, price in stars, name and description.
    class itemRecord {
    public:
        itemRecord(int id, int price, std::string name, std::string desc)
            : id(id), price(price), name(std::move(name)), desc(std::move(desc)) {}
        int& Id() { return id; }
        int Id() const { return id; }
        int& Price() { return price; }
        int Price() const { return price; }
        std::string& Name() { return name; }
        const std::string& Name() const { return name; }
        std::string& Desc() { return desc; }
        const std::string& Desc() const { return desc; }

    private:
        int id;
        int price;
        std::string name;
        std::string desc;
    };
    class missle : public itemRecord {
    public:
        using itemRecord::itemRecord;
    };
    class stallite : public itemRecord {
    public:
        using itemRecord::itemRecord;
    };

    static Shop* Instance;

    std::vector<missle> missleInfo;
    std::vector<stallite> stalliteInfo;
    std::vector<engine::Object*> missleItems;  // shop buttons: icon image on child 0, name label on child 1
    std::vector<engine::Object*> satItems;

    engine::Text* title = nullptr;
    engine::Text* price = nullptr;
    engine::Text* description = nullptr;
    engine::Text* buyText = nullptr;
    engine::Text* totalStarCount = nullptr;
    engine::Image* image = nullptr;
    engine::Object* shopMenu = nullptr;  // the item page
    engine::Object* starIconPrice = nullptr;

    // The tech page's lines.
    engine::Text* starChance = nullptr;
    engine::Text* heartChance = nullptr;
    engine::Text* lifeSpan = nullptr;
    engine::Text* exitOrbit = nullptr;
    engine::Text* doubleStars = nullptr;
    engine::Text* rotatingSpeed = nullptr;
    engine::Text* orbetingSpeed = nullptr;

    // The two tabs of item cards, missiles then satellites: each a scrolling grid with its
    // scrollbar, and the tab's button, lit while its grid shows.
    struct Tab {
        engine::Object* grid = nullptr;
        engine::Object* scrollbarObject = nullptr;
        engine::Scrollbar* scrollbar = nullptr;
        engine::Image* button = nullptr;
    };
    std::array<Tab, 2> tabs{};
    engine::Color tabOnColor, tabOffColor;

    ~Shop() override;
    void firstActive() override;

    void initInfo();
    void refreshInfo();
    void updateStars();
    void setMissleInfo(int i);
    void setSatInfo(int i);
    void buy();
    void setTechInfo();

    // What the shop's own buttons do (shop_tabs.cpp).
    void openShop();  // the main panel's shop button: the shop in place of the main panel
    void showTab(int t);
    void openTechPage(engine::Object& page);

    int shownItemType() const { return itemType; }
    int shownItem() const { return currentItem; }

private:
    friend struct ScriptAccess;
    void updateButtons();
    void buyMissle();
    void buySattalite();
    // The two kinds share their page and purchase; kind 0 is a missile, 1 a satellite.
    void openItemPage(int kind, int i);
    void buyItem(int kind);

    int itemType = 0;
    int currentItem = 0;
};

}  // namespace game
