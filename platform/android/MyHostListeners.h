#pragma once

class MyCustomEventListener;

// The three host listeners of the library: static objects, built when the library is loaded and
// destroyed when the process ends. Registering them is what the host's initialisation does; doing it
// again changes nothing.
namespace MyHostListeners {

void registerWithConnector();
MyCustomEventListener& custom();

} // namespace MyHostListeners
