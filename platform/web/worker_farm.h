#pragma once
// The page's picture farm: plain dedicated Web Workers, each running the game's own WebAssembly
// (the module the page compiled, posted to it) without its main, make pictures from their jobs'
// words; the pixels come back as transferred buffers and go into the jobs' places. No shared
// memory and no cross-origin isolation: it works from any static host. Where workers cannot start,
// or one dies or stops answering, the farm gives the jobs back (engine::PictureFarm).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/picture_farm.h"

namespace platform {

class WorkerFarm final : public engine::PictureFarm {
public:
    WorkerFarm() = default;
    ~WorkerFarm() override;
    WorkerFarm(const WorkerFarm&) = delete;
    WorkerFarm& operator=(const WorkerFarm&) = delete;

    bool start(std::span<const Job> jobs, Done done) override;

    // What a worker's entry hands back for one picture it made: its size, flags and where its
    // pixels are in the worker's memory (read by shell/worker.js).
    struct Made {
        std::int32_t width, height, flags, pixels, bytes;
    };
    static Made describe(const engine::Texture& picture);

    // From the page's side of the farm (worker_farm.js): the place of a job's picture, sized for it
    // (null for a job that has one already or a size that does not fit), that the pixels are in,
    // that the farm gave up.
    std::uint8_t* place(int job, int width, int height, int flags);
    void filled();
    void gaveUp();

private:
    void finish();

    std::span<const Job> jobs_;  // the caller's, until done
    std::size_t filled_ = 0;
    Done done_;
};

}  // namespace platform
