#pragma once

#include <memory>

#include "database/CacheTrim.h"

// One turn of cache upkeep as frame-budget work: the first call compares
// the size of "repos.txt" with the limit; when the file is over it, the next
// calls open the cache stores one at a time (so every table exists) and then
// each runs one slice of the trim. Every error is swallowed.
class CacheCheck
{
public:
    CacheCheck();
    ~CacheCheck();

    // True while work remains. Once done it stays done, so the runner's call
    // after completion starts nothing; the next turn checks again.
    bool resize();

private:
    enum class State { Unchecked, Opening, Trimming, Done };

    State m_state = State::Unchecked;
    int m_opened = 0;
    std::unique_ptr<CacheTrim> m_trim;
};
