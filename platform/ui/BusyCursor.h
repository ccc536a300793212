#pragma once

// The wait cursor while a backup, its check or a restore runs: with a large file the
// window does not answer for seconds.
namespace ui {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The work's result, the wait cursor shown while it runs.
template <class Work> auto WhileBusy(Work&& work) {
    const BusyCursor busy;
    return work();
}

} // namespace ui
