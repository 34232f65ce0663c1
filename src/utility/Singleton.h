#pragma once

#include <memory>
#include <stdexcept>

// The app's singleton rule, written once: getInstance() makes the instance at
// first use, a second construction throws "Singleton error", and a
// construction that throws leaves no instance, so the next use tries again.
// Derive as `class X : public Singleton<X>` (before any costly base, so the check runs
// before anything costly is built). Instances live until the process ends.
template <class T>
class Singleton
{
public:
    static T &getInstance()
    {
        if (!slot()) {
            // Leaked on purpose: the instance lives as long as the process.
            auto *made = new T();
            (void)made;
        }
        return *static_cast<T *>(slot());
    }

    static bool hasInstance() { return slot() != nullptr; }

    Singleton(const Singleton &) = delete;
    Singleton &operator=(const Singleton &) = delete;

protected:
    Singleton()
    {
        if (slot())
            throw std::runtime_error("Singleton error");
        slot() = this;
    }
    // Runs when the derived constructor throws: the slot is freed for a retry.
    ~Singleton()
    {
        if (slot() == this)
            slot() = nullptr;
    }

private:
    static Singleton *&slot()
    {
        static Singleton *instance = nullptr;
        return instance;
    }
};
