#pragma once

namespace customThread {

// A job cut into slices for PseudoThread. process() may throw to report
// that the slice failed.
class IRunnable
{
public:
    virtual ~IRunnable() = default;
    virtual void process() = 0;
    virtual void cleanup() = 0;
    virtual bool isComplete() const = 0;
    virtual int getTotal() const = 0;
    virtual int getProgress() const = 0;
};

}
