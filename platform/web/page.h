#pragma once
// The page around the game: functions of page.js (linked with --js-library), called from C++.
// Strings handed back are malloc'd UTF-8 that the caller frees; 0 means "none".
#include <cstddef>

extern "C" {

// One line of the game's log: kept in the page (window.zentrovaLog) for a look from the developer
// tools, and on the console too when echo is 1 (a debug build).
void zentrova_page_log(const char* text, std::size_t length, int echo);
// The first frame is on the canvas: the splash goes.
void zentrova_page_first_frame();
// The game asked to quit: the closing screen covers the canvas.
void zentrova_page_show_closing();
// The game could not start: the splash says why instead of loading forever.
void zentrova_page_fail(const char* message);
// Defines window.zentrova, the small read-only hook the browser tests use.
void zentrova_page_install_hook();
// Opens an allowed link: http(s) in a new tab, mailto through the page. Returns 1 when the page
// took it (a blocked pop-up returns 0).
int zentrova_page_open_url(const char* url);
// Hands a text to the system's share sheet (1), or else to the clipboard (2); 0 when neither exists.
int zentrova_page_share(const char* text);
// navigator.deviceMemory in GiB, 0 where the browser does not tell.
double zentrova_page_device_memory();
// The back button: a history entry of our own, whose leaving (popstate) is a back press.
void zentrova_page_install_back_button();
// 1 once per press of the browser's/phone's back button since the last call.
int zentrova_page_take_back();
// 1 when the canvas's size on the page or the pixel ratio may have changed since the last call
// (and on the first).
int zentrova_page_canvas_resized();

// The phone: a buzz (navigator.vibrate), the system's prefers-reduced-motion, a screen wake lock
// held while on is 1 (taken again when the page comes back, dropped when it goes away), full screen.
void zentrova_page_vibrate(int milliseconds);
int zentrova_page_reduced_motion();
void zentrova_page_keep_awake(int on);
// 1 when the page may ask for full screen now (a gesture is recent enough).
int zentrova_page_gesture_active();
void zentrova_page_full_screen(int on);
int zentrova_page_is_full_screen();
int zentrova_page_can_full_screen();

// localStorage, for the preferences store. All of them survive a browser that refuses storage.
int zentrova_storage_available();
int zentrova_storage_count();
char* zentrova_storage_key(int index, int maxLength);          // at most maxLength characters, or 0
char* zentrova_storage_get(const char* key, int maxLength);    // at most maxLength characters, or 0
int zentrova_storage_set(const char* key, const char* value);  // 1 when stored
}
