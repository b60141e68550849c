#pragma once
// Pictures made off the frame thread by other copies of the running program, where a platform has
// no threads of its own to share memory with (a page's Web Workers run the program's own code).
// A job is a few numbers that the program's worker entry turns into a picture; the picture comes
// back into a place the caller owns, on the frame thread, whatever the order the copies finish in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>
#include "engine/callback.h"

#include "engine/texture.h"

namespace engine {

class PictureFarm {
public:
    using Words = std::array<std::int32_t, 4>;
    struct Job {
        Words words;     // what the worker entry is given
        Texture* place;  // gets the picture's size, flags and pixels
    };
    // Called once, on the frame thread, when every job is back or the farm gave up (a worker died or
    // stopped answering): `missing` lists the jobs (indices into those given to start) whose places
    // were not filled, for the caller to make itself.
    using Done = Callback<void(std::vector<std::size_t> missing)>;

    virtual ~PictureFarm() = default;
    // Hands the jobs out and returns at once. False when there is nowhere to make them: then nothing
    // was started and done is never called. The jobs and their places must stay until done.
    virtual bool start(std::span<const Job> jobs, Done done) = 0;
};

}  // namespace engine
