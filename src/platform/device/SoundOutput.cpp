/*
 * Keeps the one current output in a function-local static, made as a QtSoundOutput on first use
 * unless setCurrent supplied another.
 */
#include "platform/device/SoundOutput.h"

#include "platform/device/QtSoundOutput.h"

namespace {
std::unique_ptr<SoundOutput> &slot()
{
    static std::unique_ptr<SoundOutput> output;
    return output;
}
}

SoundOutput &SoundOutput::current()
{
    if (!slot())
        slot() = std::make_unique<QtSoundOutput>();
    return *slot();
}

// The previous output is destroyed here, so references to it from current() end with this call.
void SoundOutput::setCurrent(std::unique_ptr<SoundOutput> output)
{
    slot() = std::move(output);
}
