#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {

// A target object and one of its member functions. The function takes no argument or one pointer
// argument (the sender: the node an action runs on, the button that was pressed, ...); the sender is
// cast to the parameter's type when called, and a sender of another type arrives as null.
// A Callback does not retain its target: whoever keeps one decides whether to (buttons do, actions do).
class Callback {
public:
    Callback() = default;

    template <class T>
    Callback(T* target_, void (T::*fn)())
        : target(target_), call([target_, fn](Ref*) { (target_->*fn)(); })
    {
    }

    template <class T, class Arg>
    Callback(T* target_, void (T::*fn)(Arg*))
        : target(target_), call([target_, fn](Ref* sender) { (target_->*fn)(dynamic_cast<Arg*>(sender)); })
    {
    }

    bool isSet() const { return target != nullptr && static_cast<bool>(call); }
    explicit operator bool() const { return isSet(); }
    Ref* getTarget() const { return target; }

    void operator()(Ref* sender = nullptr) const
    {
        if (isSet())
            call(sender);
    }

private:
    Ref* target = nullptr;
    std::function<void(Ref*)> call;
};

} // namespace engine
