#pragma once
// Sets the X server's resources (as xrdb would) for as long as the object lives, over a connection
// kept open meanwhile: the server forgets them when its last client leaves.
#include <string>

namespace desktop_test {

class X11Resources {
public:
    explicit X11Resources(const std::string& resources);  // e.g. "Xft.dpi:\t192\n"
    ~X11Resources();
    X11Resources(const X11Resources&) = delete;
    X11Resources& operator=(const X11Resources&) = delete;
    bool ok() const { return display_ != nullptr; }

private:
    void* display_ = nullptr;  // Display*, kept out of this header (Xlib's macros clash with gtest)
};

}  // namespace desktop_test
