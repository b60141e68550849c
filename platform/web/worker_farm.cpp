#include "platform/web/worker_farm.h"

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/log.h"

extern "C" {
// worker_farm.js: hands out count jobs (engine::PictureFarm::Job, read as five words each); 1 when
// it started workers for them.
int zentrova_farm_start(const engine::PictureFarm::Job* jobs, int count);
}

namespace platform {
namespace {

constexpr std::int32_t kRepeat = 1, kSmooth = 2, kOwnTexture = 4;
// Far beyond any picture the game makes, and within what a page's memory can take.
constexpr int kMostPixels = 4096 * 4096;

// What worker_farm.js reads of a job: its four words, then its place.
static_assert(sizeof(engine::PictureFarm::Job) == 5 * sizeof(std::int32_t) &&
              offsetof(engine::PictureFarm::Job, words) == 0);

WorkerFarm* active = nullptr;  // the farm whose jobs are out

}  // namespace

WorkerFarm::~WorkerFarm() {
    if (active == this) active = nullptr;
}

bool WorkerFarm::start(std::span<const Job> jobs, Done done) {
    if (active || jobs.empty()) return false;
    jobs_ = jobs;
    filled_ = 0;
    done_ = std::move(done);
    active = this;
    if (zentrova_farm_start(jobs.data(), int(jobs.size())) == 1) return true;
    active = nullptr;
    done_ = {};
    return false;
}

WorkerFarm::Made WorkerFarm::describe(const engine::Texture& picture) {
    const std::int32_t flags =
        (picture.repeat ? kRepeat : 0) | (picture.smooth ? kSmooth : 0) | (picture.ownTexture ? kOwnTexture : 0);
    return {picture.width, picture.height, flags, std::int32_t(reinterpret_cast<std::intptr_t>(picture.rgba.data())),
            std::int32_t(picture.rgba.size())};
}

// A place is filled once it has pixels: each job's picture is copied in as soon as its place is sized.
std::uint8_t* WorkerFarm::place(int job, int width, int height, int flags) {
    if (job < 0 || std::size_t(job) >= jobs_.size() || !jobs_[std::size_t(job)].place->rgba.empty()) return nullptr;
    if (width <= 0 || height <= 0 || width > kMostPixels / height) return nullptr;
    engine::Texture& at = *jobs_[std::size_t(job)].place;
    at.width = width;
    at.height = height;
    at.repeat = (flags & kRepeat) != 0;
    at.smooth = (flags & kSmooth) != 0;
    at.ownTexture = (flags & kOwnTexture) != 0;
    at.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    ++filled_;
    return at.rgba.data();
}

void WorkerFarm::filled() {
    if (filled_ == jobs_.size()) finish();
}

void WorkerFarm::gaveUp() {
    engine::log("pictures: the workers failed, the page makes the rest itself");
    finish();
}

void WorkerFarm::finish() {
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < jobs_.size(); ++i)
        if (jobs_[i].place->rgba.empty()) missing.push_back(i);
    active = nullptr;
    jobs_ = {};
    Done done = std::move(done_);
    done_ = {};
    if (done) done(std::move(missing));
}

}  // namespace platform

// Called by worker_farm.js as the workers answer.
extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* zentrova_farm_place(int job, int width, int height, int flags) {
    return platform::active ? platform::active->place(job, width, height, flags) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void zentrova_farm_filled() {
    if (platform::active) platform::active->filled();
}

EMSCRIPTEN_KEEPALIVE void zentrova_farm_gave_up() {
    if (platform::active) platform::active->gaveUp();
}
}
