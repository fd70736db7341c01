// The address book editor's window: its image and where it stands.
#pragma once

constexpr int EDITOR_WINDOW_LEFT = 4;
constexpr int EDITOR_WINDOW_TOP = 7;
constexpr int EDITOR_WINDOW_RIGHT = 77;
constexpr int EDITOR_WINDOW_BOTTOM = 16;

// The window as (character, attribute) pairs, row by row, ready for
// put_image at the position above.
const unsigned char* address_editor_window_image();
