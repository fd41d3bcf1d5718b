/*
 * Both concrete listeners are made through createAutoreleased, a friend that reaches their
 * protected constructors.
 */
#include "engine/runtime/event_listener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createAutoreleased<TouchListener>();
}

KeyListener* KeyListener::create() {
    return createAutoreleased<KeyListener>();
}

}  // namespace engine
