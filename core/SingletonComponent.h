#pragma once
// The one-instance base of the game's managers. Every live component of type T is known to the class
// (construction adds it, destruction removes it), so Instance() finds the first one when none has
// registered itself yet; when the scene that built the managers goes, so do their entries, and every
// test starts from a fresh game. It must never create an instance on its own: a missing manager is
// reported and answered with null.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Log.h"

// Base is the component kind the manager is (a screen that is also the one tracker of its feature
// derives from its screen base).
template <class T, class Base = MonoHandler>
class SingletonComponent : public Base {
public:
    static T* Instance() {
        T* found = TryInstance();
        if (!found)
            ww::Log::Warn("[SingletonComponent] Returning null instance for component of type " + TypeName() +
                          ".");
        return found;
    }
    // Instance() without the warning, for callers to whom a missing manager is normal.
    static T* TryInstance() {
        if (!instance) {
            for (auto* c : live)
                if (!c->gone) {
                    instance = c;
                    break;
                }
        }
        return static_cast<T*>(instance);
    }
    static bool Exists() { return instance != nullptr; }

    // Stores this component as the instance; refused (false) when another one holds the place.
    bool SetInstance() {
        if (instance && instance != this) {
            ww::Log::Warn("[SingletonComponent] Instance already set for type " + TypeName());
            return false;
        }
        instance = this;
        return true;
    }

    ~SingletonComponent() override {
        Forget();
        live.erase(std::remove(live.begin(), live.end(), this), live.end());
    }

protected:
    SingletonComponent() { live.push_back(this); }

    // The creation step; managers that load something at creation replace it and are then found on
    // first use instead.
    void OnCreated() override { SetInstance(); }
    void OnDestroy() override { Forget(); }

    static std::string TypeName() {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : typeid(T).name();
        std::free(name);
        return out;
    }

private:
    void Forget() {
        gone = true;
        if (instance == this)
            instance = nullptr;
    }

    bool gone = false;
    static inline SingletonComponent* instance = nullptr;
    static inline std::vector<SingletonComponent*> live;
};
