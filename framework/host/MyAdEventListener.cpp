/*
 * Turns each banner request into a single host call that takes no arguments and returns nothing.
 */
#include "framework/host/MyAdEventListener.h"

#include "framework/host/MyHostCall.h"

namespace {

// The call object lives only for this function, so its class reference is released on return.
void callWithoutArguments(const char* hostMethod)
{
    MyHostCall call(hostMethod, "()V");
    call.invoke();
}

} // namespace

MyAdEventListener::~MyAdEventListener() = default;

void MyAdEventListener::showAdTop()
{
    callWithoutArguments("onShowAdTop");
}

void MyAdEventListener::hideAdTop()
{
    callWithoutArguments("onHideAdTop");
}

void MyAdEventListener::showAdBottom()
{
    callWithoutArguments("onShowAdBottom");
}

void MyAdEventListener::hideAdBottom()
{
    callWithoutArguments("onHideAdBottom");
}
