// The stored window images. Each is built once, the first time it is asked
// for, from a description of its frame: which code page 437 character and
// which colour attribute stands in each cell. Only the colour form is kept;
// put_image derives the monochrome look from it.
#include "shared/console/window_images.h"

#include <array>

namespace {

// Code page 437 frame characters.
constexpr unsigned char DOUBLE_TOP_LEFT = 201;      // ╔
constexpr unsigned char DOUBLE_TOP_RIGHT = 187;     // ╗
constexpr unsigned char DOUBLE_BOTTOM_LEFT = 200;   // ╚
constexpr unsigned char DOUBLE_BOTTOM_RIGHT = 188;  // ╝
constexpr unsigned char DOUBLE_HORIZONTAL = 205;    // ═
constexpr unsigned char DOUBLE_VERTICAL = 186;      // ║
constexpr unsigned char FULL_BLOCK = 219;           // █
constexpr unsigned char UPPER_HALF = 223;           // ▀
constexpr unsigned char LOWER_HALF = 220;           // ▄
constexpr unsigned char ARROW_UP = 30;              // ▲
constexpr unsigned char ARROW_DOWN = 31;            // ▼
constexpr unsigned char SINGLE_VERTICAL = 179;      // │

using BoxImage = std::array<unsigned char, BOX_WIDTH * BOX_HEIGHT * 2>;
using HelpImage = std::array<unsigned char, HELP_WIDTH * HELP_HEIGHT * 2>;

template <typename Image>
void set_cell(Image& image, int width, int column, int row, unsigned char ch,
              unsigned char attr) {
  const int at = ((row - 1) * width + (column - 1)) * 2;
  image[at] = ch;
  image[at + 1] = attr;
}

// A double-line frame drawn from column `first` to column `last` of a box,
// in `frame_attr`, over a background of blanks in `fill_attr`.
BoxImage framed_box(int first, int last, unsigned char fill_attr, unsigned char frame_attr) {
  BoxImage image{};
  for (int row = 1; row <= BOX_HEIGHT; ++row) {
    for (int column = 1; column <= BOX_WIDTH; ++column) {
      set_cell(image, BOX_WIDTH, column, row, ' ', fill_attr);
    }
  }
  for (int column = first + 1; column < last; ++column) {
    set_cell(image, BOX_WIDTH, column, 1, DOUBLE_HORIZONTAL, frame_attr);
    set_cell(image, BOX_WIDTH, column, BOX_HEIGHT, DOUBLE_HORIZONTAL, frame_attr);
  }
  for (int row = 2; row < BOX_HEIGHT; ++row) {
    set_cell(image, BOX_WIDTH, first, row, DOUBLE_VERTICAL, frame_attr);
    set_cell(image, BOX_WIDTH, last, row, DOUBLE_VERTICAL, frame_attr);
  }
  set_cell(image, BOX_WIDTH, first, 1, DOUBLE_TOP_LEFT, frame_attr);
  set_cell(image, BOX_WIDTH, last, 1, DOUBLE_TOP_RIGHT, frame_attr);
  set_cell(image, BOX_WIDTH, first, BOX_HEIGHT, DOUBLE_BOTTOM_LEFT, frame_attr);
  set_cell(image, BOX_WIDTH, last, BOX_HEIGHT, DOUBLE_BOTTOM_RIGHT, frame_attr);
  return image;
}

BoxImage make_status_box() {
  BoxImage image = framed_box(2, BOX_WIDTH - 1, 0x47, 0x47);
  // The first cell sets the text colour of whatever is written into the
  // box afterwards: bright white on red.
  image[1] = 0x4F;
  return image;
}

HelpImage make_help_window() {
  HelpImage image{};
  const unsigned char attr = 0x7F;
  for (int row = 1; row <= HELP_HEIGHT; ++row) {
    for (int column = 1; column <= HELP_WIDTH; ++column) {
      set_cell(image, HELP_WIDTH, column, row, ' ', attr);
    }
  }
  for (int column = 2; column < HELP_WIDTH; ++column) {
    set_cell(image, HELP_WIDTH, column, 1, UPPER_HALF, attr);
    set_cell(image, HELP_WIDTH, column, HELP_HEIGHT, LOWER_HALF, attr);
  }
  for (int side : {1, HELP_WIDTH}) {
    set_cell(image, HELP_WIDTH, side, 1, FULL_BLOCK, attr);
    set_cell(image, HELP_WIDTH, side, HELP_HEIGHT, FULL_BLOCK, attr);
    set_cell(image, HELP_WIDTH, side, 2, ARROW_UP, attr);
    for (int row = 3; row <= HELP_HEIGHT - 2; ++row) {
      set_cell(image, HELP_WIDTH, side, row, SINGLE_VERTICAL, attr);
    }
    set_cell(image, HELP_WIDTH, side, HELP_HEIGHT - 1, ARROW_DOWN, attr);
  }
  return image;
}

}  // namespace

const unsigned char* status_box_image() {
  static const BoxImage image = make_status_box();
  return image.data();
}

const unsigned char* alert_box_image() {
  // Yellow on red; the frame blinks.
  static const BoxImage image = framed_box(2, BOX_WIDTH - 1, 0x4E, 0xCE);
  return image.data();
}

const unsigned char* prompt_box_image() {
  static const BoxImage image = framed_box(1, BOX_WIDTH, 0x70, 0x70);
  return image.data();
}

const unsigned char* help_window_image() {
  static const HelpImage image = make_help_window();
  return image.data();
}
