// The stored images of the pop-up windows: the status, alert and prompt boxes
// (50 x 6 cells) and the help window (64 x 12 cells), as (character,
// attribute) byte pairs row by row in their colour form. They are drawn with
// put_image, which maps them to monochrome when the display asks for it.
#pragma once

constexpr int BOX_WIDTH = 50;
constexpr int BOX_HEIGHT = 6;
constexpr int HELP_WIDTH = 64;
constexpr int HELP_HEIGHT = 12;

// Each returns BOX_WIDTH * BOX_HEIGHT (or HELP_WIDTH * HELP_HEIGHT) pairs.
const unsigned char* status_box_image();
const unsigned char* alert_box_image();
const unsigned char* prompt_box_image();
const unsigned char* help_window_image();
