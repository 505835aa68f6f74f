/*
 * Builds a picture in a grid of cells and turns it into a list of pixels to draw. Set is the one
 * place that writes a cell: Fill loops over it, Ring is four fills, and Art looks letters up in a
 * palette. DrawingOrder then reads the grid out, and DrawCanvasPixels sends the list through the
 * mapping it is given.
 */
#include "pictures/pixel_picture.h"

#include <cstdlib>

void DrawCanvasPixels(std::span<const CanvasPixel> pixels, CanvasRectDraw draw) {
  for (const CanvasPixel& p : pixels)
    draw(p.x, p.y, p.x + 1.0, p.y + 1.0, p.colour.red, p.colour.green, p.colour.blue, 255);
}

// The corners are inclusive, hence the + 1: 454 to 478 is 25 rows. cells_ is sized from width_ and
// height_, so it must stay declared after them.
PixelPicture::PixelPicture(int left, int top, int right, int bottom)
    : left_(left), top_(top), width_(right - left + 1), height_(bottom - top + 1),
      cells_(static_cast<size_t>(width_) * height_) {}

void PixelPicture::Set(int x, int y, Rgb colour) {
  const int column = x - left_, row = y - top_;
  // The pictures are fixed data: an element outside its picture's box is a fault in that data.
  if (column < 0 || column >= width_ || row < 0 || row >= height_) std::abort();
  // Laying kFace over an earlier element clears its pixel again, whereas a '.' in Art leaves the
  // earlier element showing.
  cells_[static_cast<size_t>(row) * width_ + column] = Cell{colour != kFace, colour};
}

void PixelPicture::Fill(int left, int top, int right, int bottom, Rgb colour) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Set(x, y, colour);
}

void PixelPicture::Ring(int left, int top, int right, int bottom, Rgb topLeft, Rgb bottomRight) {
  Fill(left, top, right - 1, top, topLeft);
  Fill(left, top, left, bottom - 1, topLeft);
  Fill(left, bottom, right, bottom, bottomRight);
  Fill(right, top, right, bottom, bottomRight);
}

void PixelPicture::Art(int left, int top, std::span<const std::string_view> rows, std::span<const ArtColour> palette) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char key = rows[r][c];
      if (key == '.') continue;
      const ArtColour* found = nullptr;
      // The loop does not stop at a match, so if a letter is listed twice the last entry wins.
      for (const ArtColour& entry : palette)
        if (entry.key == key) found = &entry;
      if (found == nullptr) std::abort();  // a letter missing from its palette
      Set(left + static_cast<int>(c), top + static_cast<int>(r), found->colour);
    }
  }
}

std::vector<CanvasPixel> PixelPicture::DrawingOrder() const {
  std::vector<CanvasPixel> pixels;
  for (int row = height_ - 1; row >= 0; --row) {
    for (int column = 0; column < width_; ++column) {
      const Cell& cell = cells_[static_cast<size_t>(row) * width_ + column];
      if (cell.drawn)
        pixels.push_back({static_cast<int16_t>(left_ + column), static_cast<int16_t>(top_ + row), cell.colour});
    }
  }
  return pixels;
}
