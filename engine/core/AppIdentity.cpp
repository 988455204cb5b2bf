/*
 * Keeps the process's one identity in a function-local static, built with the defaults on first
 * use.
 */
#include "engine/core/AppIdentity.h"

#include <utility>

namespace engine {

namespace {

AppIdentity& identity()
{
    static AppIdentity named;
    return named;
}

} // namespace

const AppIdentity& AppIdentity::current()
{
    return identity();
}

void AppIdentity::set(AppIdentity named)
{
    identity() = std::move(named);
}

} // namespace engine
