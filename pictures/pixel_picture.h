#pragma once
// Composes the fixed pictures of the fake desktop: elements are laid on a box of canvas pixels, a later element
// over an earlier one, then read out one opaque pixel at a time in the order the pictures are drawn.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct Rgb {
  uint8_t red, green, blue;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The caller's background colour: laying it leaves a pixel undrawn, so the background shows there.
inline constexpr Rgb kFace{212, 208, 200};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kWhite{255, 255, 255};

struct CanvasPixel {
  int16_t x, y;
  Rgb colour;
};

// One letter of an artwork's rows and the colour it stands for; '.' is an unused position.
struct ArtColour {
  char key;
  Rgb colour;
};

// One canvas rectangle per pixel, each (x, y)-(x + 1, y + 1) in its colour at alpha 255, through one of the
// canvas mappings.
using CanvasRectDraw = void (*)(double x1, double y1, double x2, double y2, int red, int green, int blue, int alpha);
void DrawCanvasPixels(std::span<const CanvasPixel> pixels, CanvasRectDraw draw);

class PixelPicture {
 public:
  // The box's inclusive corners on the canvas.
  PixelPicture(int left, int top, int right, int bottom);

  void Set(int x, int y, Rgb colour);
  void Fill(int left, int top, int right, int bottom, Rgb colour);
  // A one-pixel bevel ring between inclusive corners: the bottom-right colour takes the bottom row and the right
  // column (both far corners included), the top-left colour the rest.
  void Ring(int left, int top, int right, int bottom, Rgb topLeft, Rgb bottomRight);
  // Rows of letters from the palette, the first row at `top`.
  void Art(int left, int top, std::span<const std::string_view> rows, std::span<const ArtColour> palette);

  // Every drawn pixel once, the bottom row first and left to right within a row.
  std::vector<CanvasPixel> DrawingOrder() const;

 private:
  struct Cell {
    bool drawn = false;
    Rgb colour{};
  };
  int left_, top_, width_, height_;
  std::vector<Cell> cells_;
};
