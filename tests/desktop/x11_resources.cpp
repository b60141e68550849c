/*
 * Writes the given text to the root window's RESOURCE_MANAGER property on construction and deletes
 * it on destruction; if no display opens, both do nothing.
 */
#include "x11_resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop_test {
namespace {

Display* asDisplay(void* display) { return static_cast<Display*>(display); }

}  // namespace

X11Resources::X11Resources(const std::string& resources) : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    Display* display = asDisplay(display_);
    XChangeProperty(display, XDefaultRootWindow(display), XInternAtom(display, "RESOURCE_MANAGER", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()), int(resources.size()));
    // Xlib queues requests; this waits until the server has handled them, so clients connecting
    // afterwards find the property.
    XSync(display, False);
}

X11Resources::~X11Resources() {
    if (!display_) return;
    Display* display = asDisplay(display_);
    XDeleteProperty(display, XDefaultRootWindow(display), XInternAtom(display, "RESOURCE_MANAGER", False));
    XCloseDisplay(display);
}

}  // namespace desktop_test
