// Reading a full-screen image (25 x 80 cells of character and attribute
// bytes) by screen position, for tests of the stored screen pictures.
#pragma once

#include <string>

class ScreenImageCells {
 public:
  // The (character, attribute) pair at a 1-based column and row.
  const unsigned char* cell(int column, int row) const {
    return image_ + ((row - 1) * 80 + (column - 1)) * 2;
  }
  // `length` characters from a column of a row.
  std::string text(int column, int row, int length) const {
    std::string s;
    for (int c = column; c < column + length; ++c) s += static_cast<char>(cell(c, row)[0]);
    return s;
  }

 protected:
  unsigned char image_[25 * 80 * 2] = {};
};
