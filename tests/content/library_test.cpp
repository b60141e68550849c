// The assembled library: counts, sizes, naming, lookups and the font.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "content/contact_sheet.h"
#include "content/content.h"
#include "content/generate.h"
#include "content/raster.h"
#include "engine/picture_farm.h"

namespace {

// Checks the content library by two routes. Most tests read the one library this process shares,
// through this shortcut, and never change it. The tests of starting, stopping and following the
// screen run in child processes through EXPECT_EXIT, since each of them needs a process where the
// library is not made yet. There the ThenCompare functions count their own failures, print them to
// stderr and hand the result back as exit code 0 or 1. Expected pixels and samples come from
// calling the generators directly and comparing whole buffers.
const content::Library& lib() { return content::library(); }

// A failed ASSERT leaves only this helper, so a caller's loop goes on to the next sprite. The null
// checks come first because the lines after them dereference; `what` names the entry for as long
// as the sprite's own name can't be read.
void expectSane(const engine::Sprite* s, const char* what) {
    ASSERT_NE(s, nullptr) << what;
    EXPECT_FALSE(s->name.empty()) << what;
    ASSERT_NE(s->texture, nullptr) << s->name;
    const engine::Texture& t = *s->texture;
    EXPECT_GE(t.width, 4) << s->name;
    EXPECT_GE(t.height, 4) << s->name;
    EXPECT_LE(t.width, content::kMaxPictureSide) << s->name;
    EXPECT_LE(t.height, content::kMaxPictureSide) << s->name;
    // Four bytes a pixel with no padding between rows: a 4x4 picture holds exactly 64 bytes.
    // alphaAt() relies on this layout.
    EXPECT_EQ(t.rgba.size(), std::size_t(t.width) * std::size_t(t.height) * 4) << s->name;
    EXPECT_NE(t.id, 0u) << s->name;
    EXPECT_GT(s->pixelsPerUnit, 0.0f) << s->name;
}

std::uint8_t alphaAt(const engine::Texture& t, int x, int y) {
    // Rows are stored top to bottom and alpha is the fourth byte of a pixel. In a picture 10 wide,
    // (2, 1) is pixel 12, so its alpha is byte 51. Nothing is checked here: x and y must lie
    // inside the picture.
    return t.rgba[(std::size_t(y) * std::size_t(t.width) + std::size_t(x)) * 4 + 3];
}

TEST(Library, EveryCollectionHasItsCountAndEverySpriteATexture) {
    const auto& l = lib();
    // Lists checked with GE may grow without touching this test. The missile and satellite counts
    // are exact, and other tests index up to them: 13 is the last missile and 15 the last
    // satellite.
    EXPECT_GE(l.planetSkins.size(), 11u);
    EXPECT_GE(l.moonSkins.size(), 4u);
    EXPECT_GE(l.backgroundImages.size(), 4u);
    EXPECT_EQ(l.misselSkins.size(), 14u);
    EXPECT_EQ(l.satSkins.size(), 16u);
    EXPECT_EQ(l.misselSkins_r.size(), 14u);
    EXPECT_GE(l.planetColor.size(), 16u);
    EXPECT_GE(l.startsColors.size(), 6u);
    for (const auto* list :
         {&l.planetSkins, &l.moonSkins, &l.backgroundImages, &l.misselSkins, &l.satSkins, &l.misselSkins_r})
        for (const engine::Sprite* s : *list) expectSane(s, "collection entry");
    // Each pointer is paired with its field name, so a null one can still be told apart in the
    // failure message.
    const std::pair<const engine::Sprite*, const char*> singles[] = {
        {l.iconRestart, "iconRestart"},
        {l.iconMenu, "iconMenu"},
        {l.iconStar, "iconStar"},
        {l.iconHeart, "iconHeart"},
        {l.iconLock, "iconLock"},
        {l.iconCheck, "iconCheck"},
        {l.iconArrow, "iconArrow"},
        {l.iconCross, "iconCross"},
        {l.panel, "panel"},
        {l.button, "button"},
        {l.circle, "circle"},
        {l.ring, "ring"},
        {l.glow, "glow"},
        {l.white, "white"},
        {l.tile, "tile"},
        {l.mapMarker, "mapMarker"},
        {l.particleDot, "particleDot"},
        {l.particleSpark, "particleSpark"},
        {l.particleSmoke, "particleSmoke"},
        {l.flame, "flame"},
    };
    for (const auto& [sprite, what] : singles) expectSane(sprite, what);
}

TEST(Library, TextureIdsAreUniqueAndSpritesPointIntoTheLibrary) {
    const auto& l = lib();
    std::set<std::uint32_t> ids;
    // insert() returns false in `second` when the id is already in the set, which is how a
    // duplicate shows.
    for (const engine::Texture& t : l.textures) EXPECT_TRUE(ids.insert(t.id).second) << "duplicate id " << t.id;
    // Ownership is tested by address, not by id: a sprite that pointed at a copy of a texture
    // would fail even if the copy carried the same id.
    std::set<const engine::Texture*> owned;
    for (const engine::Texture& t : l.textures) owned.insert(&t);
    for (const engine::Sprite& s : l.sprites) EXPECT_EQ(owned.count(s.texture), 1u) << s.name;
}

TEST(Library, NativeSizesFitTheirUse) {
    const auto& l = lib();
    for (const engine::Sprite* s : l.planetSkins) {
        // Native sizes are fixed figures here, while pixel sizes depend on the screen, so these
        // checks must hold at whatever resolution the pictures were made.
        EXPECT_NEAR(s->nativeSize().x, 2.56f, 0.01f) << s->name;
        EXPECT_EQ(s->texture->width, s->texture->height) << s->name;
    }
    for (const engine::Sprite* s : l.misselSkins) {
        EXPECT_NEAR(s->nativeSize().x, 0.28f, 0.03f) << s->name;
        EXPECT_NEAR(s->nativeSize().y, 0.75f, 0.05f) << s->name;
    }
    for (const engine::Sprite* s : l.satSkins) EXPECT_NEAR(s->nativeSize().x, 0.6f, 0.05f) << s->name;
    for (const engine::Sprite* s : l.backgroundImages) EXPECT_EQ(s->texture->width, s->texture->height) << s->name;
    // Sliced pieces keep a border of 32 canvas units however many pixels they are made with.
    for (const engine::Sprite* s : {l.panel, l.button})
        EXPECT_FLOAT_EQ(s->border * engine::kCanvasPixelsPerUnit / s->pixelsPerUnit, 32.0f) << s->name;
}

TEST(Library, TurnedMissilesAreTheMissilesPointingRight) {
    const auto& l = lib();
    // The two lists are matched by index: entry i of the turned list must be missile i. A
    // reordering of one list alone would break this.
    for (std::size_t i = 0; i < l.misselSkins.size(); ++i) {
        const engine::Texture& up = *l.misselSkins[i]->texture;
        const engine::Texture& right = *l.misselSkins_r[i]->texture;
        // Width and height must have changed places before any pixel is compared; with other sizes
        // the reads below could run outside the turned picture.
        ASSERT_EQ(right.width, up.height);
        ASSERT_EQ(right.height, up.width);
        EXPECT_NEAR(l.misselSkins_r[i]->nativeSize().x, l.misselSkins[i]->nativeSize().y, 1e-4f);
        // The nose (top row, centre) ends up in the right column, centre.
        const int w = up.width, h = up.height;
        // A clockwise turn sends (x, y) to (h - 1 - y, x). For a missile 20 wide and 50 high, (10,
        // 0) lands on (49, 10), and the bottom left corner (0, 49) lands on (0, 0). Steps of 7 and
        // 5 sample the picture instead of visiting each pixel, and only alpha is compared.
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 5)
                EXPECT_EQ(alphaAt(up, x, y), alphaAt(right, h - 1 - y, x)) << i << " at " << x << "," << y;
    }
}

TEST(Library, TintsAreLightAndTheFirstTwelveAreColoured) {
    const auto& l = lib();
    for (std::size_t i = 0; i < l.planetColor.size(); ++i) {
        const engine::Color c = l.planetColor[i];
        // The spread between the highest and lowest channel serves as the measure of colour. A
        // tint of (1.0, 0.8, 0.6) has hi 1.0, lo 0.6 and a spread of 0.4, so it passes all the
        // limits below.
        const float hi = std::max(c.r, std::max(c.g, c.b)), lo = std::min(c.r, std::min(c.g, c.b));
        EXPECT_GE(hi, 0.85f) << "tint " << i << " would darken what it multiplies";
        EXPECT_GE(lo, 0.4f) << "tint " << i << " would crush a channel";
        EXPECT_EQ(c.a, 1.0f);
        // Tints from index 12 on may be close to white or grey; only the first twelve must show a
        // hue.
        if (i < 12) {
            EXPECT_GE(hi - lo, 0.2f) << "backdrop tint " << i << " is grey";
        }
    }
    for (const engine::Color& c : l.startsColors) {
        const float hi = std::max(c.r, std::max(c.g, c.b)), lo = std::min(c.r, std::min(c.g, c.b));
        // These colours have no lower limit for the weakest channel: a spread of 0.5 needs one
        // channel well below the brightest.
        EXPECT_GE(hi, 0.95f);
        EXPECT_GE(hi - lo, 0.5f) << "title colours should be vivid";
    }
}

TEST(Library, EverySoundOfTheTableIsThereAndAudible) {
    const char* names[] = {"lan1", "lan2",  "lan3", "lan4",   "lan5",   "ex1",   "ex2",   "ex3",
                           "sat1", "sat2",  "sat3", "next",   "comp",   "lost",  "heart", "stars",
                           "buy",  "click", "back", "music1", "music2", "music3"};
    for (const char* name : names) {
        const engine::AudioClip* c = lib().clip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->name, name);
        ASSERT_FALSE(c->samples.empty()) << name;
        EXPECT_TRUE(c->sampleRate == 22050 || c->sampleRate == 44100) << name;
        int peak = 0;
        double energy = 0;
        for (std::int16_t v : c->samples) {
            // Widened to int before abs(), because -32768 has no positive counterpart in 16 bits.
            // It becomes 32768 and then fails the clipping check below.
            peak = std::max(peak, std::abs(int(v)));
            // Summed in double: one loud sample squared is about 1e9, so a 32-bit sum would
            // overflow after a few of them.
            energy += double(v) * double(v);
        }
        const double rms = std::sqrt(energy / double(c->samples.size()));
        EXPECT_GT(peak, 6000) << name << " is too quiet";
        EXPECT_LT(peak, 32767) << name << " clips";
        // The peak alone could be met by a single spike. One sample of 7000 among 10000 silent
        // ones passes the peak check, but its RMS is only 70.
        EXPECT_GT(rms, 300.0) << name << " is nearly silent";
        const std::string n = name;
        // rfind() with position 0 can match only at the start, so this is a prefix test. Music
        // gets a limit that no track reaches, "comp" and "lost" get 2.5 seconds, and the other
        // effects 1.5.
        const float limit = n.rfind("music", 0) == 0 ? 1e9f : (n == "comp" || n == "lost" ? 2.5f : 1.5f);
        EXPECT_LT(c->seconds(), limit) << name;
        if (n.rfind("music", 0) == 0) {
            EXPECT_GE(c->seconds(), 90.0f) << name;
        }
    }
    // Lookup is by exact name, case included, and a name that isn't there gives null rather than
    // some default clip.
    EXPECT_EQ(lib().clip("Click"), nullptr);
    EXPECT_EQ(lib().clip(""), nullptr);
    EXPECT_EQ(lib().clip("music4"), nullptr);
}

// Cut down at build time to the characters of the game's texts, every printable ASCII one among them.
TEST(Library, FontIsAnEmbeddedTrueTypeFileWithEveryPrintableCharacter) {
    const auto font = lib().font;
    ASSERT_GT(font.size(), 4000u);
    // The first four bytes are joined with the highest first, as TrueType files store them,
    // whatever the byte order of the machine. Bytes 00 01 00 00 give 0x00010000.
    const std::uint32_t tag =
        std::uint32_t(font[0]) << 24 | std::uint32_t(font[1]) << 16 | std::uint32_t(font[2]) << 8 | font[3];
    EXPECT_TRUE(tag == 0x00010000u || tag == 0x74727565u /* true */ || tag == 0x4F54544Fu /* OTTO */)
        << std::hex << tag;
    stbtt_fontinfo info;
    // This must stop the test on failure, as the glyph lookups below would read an info that was
    // never filled in.
    ASSERT_TRUE(stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)));
    for (int c = 0x21; c < 0x7F; ++c) EXPECT_NE(stbtt_FindGlyphIndex(&info, c), 0) << char(c);
}

// The library is built by several threads on desktop; it must hold exactly what the generators
// make one by one.
TEST(Library, MatchesTheGeneratorsRunOneByOne) {
    const auto& l = lib();
    // The generators must be given the sizes of the library's own screen; at other sizes the
    // buffers would differ even with correct pictures.
    const content::PictureSizes z = content::picturesFor(l.screen);
    EXPECT_EQ(l.planetSkins[3]->texture->rgba, content::gen::planet(3, z.planet).rgba);
    EXPECT_EQ(l.backgroundImages[1]->texture->rgba, content::gen::backdrop(1, z.backdrop).rgba);
    EXPECT_EQ(l.satSkins[15]->texture->rgba, content::gen::satellite(15, z.satellite).rgba);
    // Generators count tracks from 0 and clip names from 1, so "music2" is music(1).
    EXPECT_EQ(l.clip("music2")->samples, content::gen::music(1).samples);
    EXPECT_EQ(l.clip("ex2")->samples, content::gen::sound("ex2").samples);
}

// The game's start: the first screen's part before the first frame, the rest filled in between
// frames. Run in a fresh process of its own, where nothing has built the library yet.
void startInStepsThenCompare() {
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        // The comma keeps both actions under the one if. A failed check doesn't stop the run, so
        // one child process reports all its failures.
        if (!ok) std::fprintf(stderr, "FAILED: %s\n", what), ++failures;
    };
    const content::Library& l = content::startLibrary();
    check(&l == &content::library(), "library() gives the library that was started");
    const auto made = [](const engine::Sprite* s) { return !s->texture->rgba.empty(); };
    check(std::all_of(l.planetSkins.begin(), l.planetSkins.end(), made), "the cover's planets are there at once");
    // The menu sizes its skin pictures behind the cover, before they are made.
    const engine::Sprite* const skins[] = {l.misselSkins[13], l.misselSkins_r[13], l.satSkins[15]};
    // Kept in the order of `skins`, to be compared by index once the pixels exist.
    std::vector<engine::Vec2> skinSizes;
    for (const engine::Sprite* s : skins) {
        check(!s->texture->made(), "the skins' pictures come later");
        skinSizes.push_back(s->nativeSize());
    }
    check(content::libraryReadyFor(content::Stage::Cover), "the cover is ready");
    // The backdrop 1, the panel and the click are among what the menu is checked for below; moon
    // 0, backdrop 3 and music1 are not, and must be empty here as well.
    check(!made(l.backgroundImages[1]) && !made(l.panel) && l.clip("click")->samples.empty() && !made(l.moonSkins[0]) &&
              !made(l.backgroundImages[3]) && l.clip("music1")->samples.empty(),
          "what comes later stays empty until it is filled in on the frame thread");
    check(!content::libraryReadyFor(content::Stage::Menu), "the menu is not ready before its pictures are in");
    // Read before the first advanceLibrary() call, since filling the picture changes the revision
    // in place.
    const std::uint32_t moonId = l.moonSkins[0]->texture->id, moonRevision = l.moonSkins[0]->texture->revision;

    std::set<const engine::AudioClip*> filled;
    bool menuInOrder = true;
    // Calling advanceLibrary() over and over plays the part of the frame loop. Each call returns
    // the sounds filled in by that call alone, so a clip that turns up twice fails to insert.
    while (!content::libraryComplete()) {
        for (const engine::AudioClip* clip : content::advanceLibrary(0.001))
            check(filled.insert(clip).second, "each filled sound is reported once");
        // Checked on each pass from the moment the menu reports ready. menuInOrder stays false
        // once it has been false, so being ready too early is caught even if the pictures arrive
        // later.
        if (content::libraryReadyFor(content::Stage::Menu))
            menuInOrder = menuInOrder && made(l.backgroundImages[0]) && made(l.backgroundImages[1]) && made(l.panel) &&
                          made(l.iconStar) && !l.clip("click")->samples.empty() &&
                          std::all_of(std::begin(skins), std::end(skins), made);
    }
    check(menuInOrder, "the menu is ready once its backdrops, pieces, icons, skins and sounds are in");
    // Compared for exact equality, with no tolerance: a layout worked out from the early sizes
    // must not shift when the pixels arrive.
    for (std::size_t i = 0; i < std::size(skins); ++i)
        check(skins[i]->nativeSize().x == skinSizes[i].x && skins[i]->nativeSize().y == skinSizes[i].y,
              "a skin's native size is the same before and after its pixels are made");
    check(l.misselSkins_r[13]->texture->rgba == content::gfx::rotateClockwise(*l.misselSkins[13]->texture).rgba,
          "a turned missile is its missile turned");
    check(content::libraryReadyFor(content::Stage::Play), "everything is ready once complete");
    std::set<const engine::AudioClip*> every;
    for (const engine::AudioClip& clip : l.clips) every.insert(&clip);
    // Equal sets mean that no clip of the library was left out and that no pointer from elsewhere
    // was reported.
    check(filled == every, "every sound is reported filled, so a voice that holds it can play it");
    check(content::advanceLibrary(0.001).empty(), "nothing more comes once it is complete");

    check(l.moonSkins[0]->texture->id == moonId, "a picture keeps its id when it is filled in");
    check(l.moonSkins[0]->texture->revision != moonRevision, "and counts its revision up, so it is uploaded again");
    const content::PictureSizes z = content::picturesFor(l.screen);
    check(l.moonSkins[4]->texture->rgba == content::gen::moon(4, z.moon).rgba, "moon 4 as its generator makes it");
    check(l.backgroundImages[3]->texture->rgba == content::gen::backdrop(3, z.backdrop).rgba,
          "backdrop 3 as its generator makes it");
    check(l.clip("music3")->samples == content::gen::music(2).samples, "music3 as its generator makes it");
    check(l.planetSkins[5]->texture->rgba == content::gen::planet(5, z.planet).rgba,
          "planet 5 as its generator makes it");
    // EXPECT_EXIT needs the process to end here; returning normally would count as a failure
    // whatever the checks said.
    std::exit(failures == 0 ? 0 : 1);
}

TEST(Library, StartedInStepsEndsAsTheLibraryBuiltAtOnce) {
    // The child starts the test program again and runs this test up to the EXPECT_EXIT, so a call
    // to lib() in the test body would build the library there too and spoil the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, not a fork of this one
    EXPECT_EXIT(startInStepsThenCompare(), testing::ExitedWithCode(0), "");
}

// A game closed in its first second: what is still on its way stops before the program's tables go.
TEST(Library, StoppedOnItsWayTheProgramEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 asks for two things: advanceLibrary() gives nothing after the stop, and the
    // static destructors run by std::exit() finish without a crash, which would end the process by
    // a signal instead.
    EXPECT_EXIT(
        {
            content::startLibrary();
            content::stopLibrary();
            std::exit(content::advanceLibrary(0.001).empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// A page's farm: it takes the cover's jobs and, once told to, makes them from their words alone (as a
// worker running the program would), last first, and gives the first one back undone.
class BackwardsFarm final : public engine::PictureFarm {
public:
    // The jobs are copied because a span doesn't own what it shows, and finish() needs them after
    // this call has returned. True means the farm has accepted the work; nothing is made yet.
    bool start(std::span<const Job> jobs, Done done) override {
        jobs_.assign(jobs.begin(), jobs.end());
        done_ = std::move(done);
        return true;
    }
    std::size_t jobs() const { return jobs_.size(); }
    void finish() {
        // The test compares before it decrements, so three jobs are made in the order 2, 1 and job
        // 0 is never reached. With no jobs the body doesn't run. Each result is written through
        // the job's `place`, which must still be valid at this point.
        for (std::size_t k = jobs_.size(); k-- > 1;) *jobs_[k].place = content::makeFarmedPicture(jobs_[k].words);
        // The list names the jobs left undone, here the first, which the library then has to make
        // itself.
        done_({0});
    }

private:
    std::vector<Job> jobs_;
    Done done_;
};

// A farm with nowhere to make anything (a page without workers).
class RefusingFarm final : public engine::PictureFarm {
public:
    // False turns the work down. The callback is dropped without being called, so the library
    // can't wait for it.
    bool start(std::span<const Job>, Done) override { return false; }
};

void startOnAFarmThenCompare() {
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "FAILED: %s\n", what), ++failures;
    };
    const content::Screen screen{720, 1280, 1.25f};
    // Set before the start, because the planets' sizes are taken from the screen at that moment.
    content::setScreen(screen);
    BackwardsFarm farm;
    // A counter rather than a flag, so that a callback made twice would show as 2.
    int ready = 0;
    content::startLibrary(farm, [&] { ++ready; });
    const content::Library& l = content::library();
    const content::PictureSizes z = content::picturesFor(screen);
    check(ready == 0 && !content::libraryReadyFor(content::Stage::Cover), "the cover waits for the farm");
    check(farm.jobs() == l.planetSkins.size(), "the farm is given the cover's planets");
    check(std::all_of(l.planetSkins.begin(), l.planetSkins.end(),
                      [&](const engine::Sprite* s) { return s->texture->width == z.planet && !s->texture->made(); }),
          "the planets' sizes are known before their pixels, so the game can be built meanwhile");
    // Everything happens inside this call: the pictures are written, the callback runs, and the
    // check below expects the cover ready without any advanceLibrary() in between.
    farm.finish();
    check(ready == 1 && content::libraryReadyFor(content::Stage::Cover), "the cover is ready once the farm is done");
    bool same = true;
    for (int i = 0; i < content::gen::kPlanetCount; ++i)
        same = same && l.planetSkins[std::size_t(i)]->texture->rgba == content::gen::planet(i, z.planet).rgba;
    check(same, "every planet as its generator makes it, the one given back too, each in its own place");
    check(!content::libraryReadyFor(content::Stage::Menu), "the rest comes between frames, as it would");

    std::int32_t one = 0;
    const float cover = 1;
    // Copies the bits of the float, since words are plain 32-bit integers. 1.0f becomes
    // 1065353216, whereas a cast would give 1.
    std::memcpy(&one, &cover, sizeof one);
    const engine::PictureFarm::Words nothing[] = {
        {0, 0, one, 0}, {720, 1280, 0, 0}, {720, 1280, one, -1}, {720, 1280, one, 1 << 20}};
    // Each set of words is wrong in its own way: zero width and height, a zero third word, a last
    // word of -1, and a last word of 1048576. All must come back as an empty picture.
    for (const engine::PictureFarm::Words& words : nothing)
        check(content::makeFarmedPicture(words).rgba.empty(), "words that name no picture make none");
    std::exit(failures == 0 ? 0 : 1);
}

TEST(Library, StartedOnAFarmEndsWithTheSameCover) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startOnAFarmThenCompare(), testing::ExitedWithCode(0), "");
}

TEST(Library, AFarmThatTakesNothingLeavesTheCoverMadeAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is worked out straight after startLibrary(), with no frame in between, so both
    // the callback and the cover must be done by the time it returns.
    EXPECT_EXIT(
        {
            RefusingFarm farm;
            bool ready = false;
            content::startLibrary(farm, [&] { ready = true; });
            std::exit(ready && content::libraryReadyFor(content::Stage::Cover) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Pictures follow the screen: made again for a new play area in the background and swapped into
// the same places. Run in a fresh process, so setScreen() comes before the library is made.
void followScreenThenCompare() {
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "FAILED: %s\n", what), ++failures;
    };
    // All three have the same 9:16 shape and differ in size only. `passing` is replaced before its
    // pictures need be finished.
    const content::Screen first{540, 960}, passing{720, 1280}, last{1080, 1920};
    content::setScreen(first);
    const content::Library& l = content::library();
    check(l.screen == first, "the library is first made for the screen set before it");
    check(l.planetSkins[3]->texture->width == content::picturesFor(first).planet, "planets at their drawn size");

    // Values are copied because the pictures are swapped in place: the texture read later is the
    // same object with new contents.
    struct Before {
        const engine::Texture* texture;
        std::uint32_t id, revision;
        engine::Vec2 native;
    };
    std::vector<Before> before;
    for (const engine::Sprite& s : l.sprites)
        before.push_back({s.texture, s.texture->id, s.texture->revision, s.nativeSize()});

    // A screen that changes again while its pictures are on their way ends at the last one.
    content::followScreen(passing, 0.001);
    check(content::followingScreen(), "a new screen starts new pictures");
    // Both conditions are needed, as following may pause once the pictures for `passing` are in
    // while the last screen is still to come. The cap turns a swap that never ends into a failed
    // check after at least 100 seconds, and the sleep leaves time for the background work.
    for (int frame = 0; frame < 100000 && (content::followingScreen() || !(l.screen == last)); ++frame) {
        content::followScreen(last, 0.001);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    check(l.screen == last, "the pictures end made for the last screen");

    std::size_t i = 0;
    bool samePlaces = true, revised = true, sameNative = true;
    for (const engine::Sprite& s : l.sprites) {
        // Matched by position, so the sprite list must keep its order and length through the swap.
        const Before& b = before[i++];
        samePlaces = samePlaces && s.texture == b.texture && s.texture->id == b.id;
        // Greater, not exactly one more: a texture may have been swapped for the passing screen as
        // well as for the last.
        revised = revised && s.texture->revision > b.revision;
        sameNative = sameNative && std::fabs(s.nativeSize().x - b.native.x) < 0.01f &&
                     std::fabs(s.nativeSize().y - b.native.y) < 0.01f;
    }
    check(samePlaces, "every sprite keeps its texture and every texture its id");
    check(revised, "every texture counts its revision up");
    check(sameNative, "every sprite keeps its native size");
    const content::PictureSizes z = content::picturesFor(last);
    check(l.planetSkins[3]->texture->rgba == content::gen::planet(3, z.planet).rgba, "planet 3 as made for the screen");
    check(l.misselSkins[6]->texture->rgba == content::gen::missile(6, z.missile).rgba,
          "missile 6 as made for the screen");
    check(l.misselSkins_r[6]->texture->width == l.misselSkins[6]->texture->height, "the turned missiles follow");
    check(std::fabs(l.panel->border * engine::kCanvasPixelsPerUnit / l.panel->pixelsPerUnit - 32) < 1e-3f,
          "the panel's border stays 32 canvas units");
    // Repeats the call once the library has settled: asking for the screen it already has must not
    // start a new round of pictures.
    content::followScreen(last, 0.001);
    check(!content::followingScreen(), "the same screen again changes nothing");
    std::exit(failures == 0 ? 0 : 1);
}

TEST(Library, PicturesFollowTheScreenInTheSamePlaces) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(followScreenThenCompare(), testing::ExitedWithCode(0), "");
}

TEST(Library, ContactSheetShowsEveryPictureOnceWithoutOverlap) {
    const content::ContactSheet sheet = content::contactSheet(lib());
    const auto& p = sheet.places;
    // The missiles count twice, upright and turned, and 20 is the number of single pieces, the
    // same ones the first test lists. A new single piece changes this figure.
    const std::size_t pictures = lib().planetSkins.size() + 1 + lib().moonSkins.size() + 2 * lib().misselSkins.size() +
                                 lib().satSkins.size() + 20 + lib().backgroundImages.size();
    EXPECT_EQ(p.size(), pictures);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_GE(p[i].x, 0);
        EXPECT_LE(p[i].x + p[i].width, sheet.picture.width) << p[i].sprite->name;
        EXPECT_LE(p[i].y + p[i].height, sheet.picture.height) << p[i].sprite->name;
        // At the size it is made; a backdrop as much of it as a screen shows.
        const bool backdrop = p[i].sprite->name.rfind("backdrop", 0) == 0;
        // A backdrop wider than the screen is cut to it: 1500 pixels on a screen of 1080 take 1080
        // on the sheet. A narrower one keeps its own width, as other pictures do.
        EXPECT_EQ(p[i].width,
                  backdrop ? std::min(p[i].sprite->texture->width, lib().screen.width) : p[i].sprite->texture->width)
            << p[i].sprite->name;
        // Starting at i + 1 compares each pair once and never a picture with itself.
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            // Two rectangles are apart when one ends at or before the start of the other, across
            // or down. Touching is allowed: one from 0 to 10 and the next starting at 10 don't
            // overlap.
            const bool apart = p[i].x + p[i].width <= p[j].x || p[j].x + p[j].width <= p[i].x ||
                               p[i].y + p[i].height <= p[j].y || p[j].y + p[j].height <= p[i].y;
            EXPECT_TRUE(apart) << p[i].sprite->name << " overlaps " << p[j].sprite->name;
        }
    }
}

}  // namespace
