#include "config/window_icon.hpp"

#include <algorithm>
#include <cmath>

namespace korvanta {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr int kSize = 32;
constexpr Rgb kBody{0x02, 0x7b, 0x9d};
constexpr Rgb kFold{0x06, 0xb5, 0xcc};
constexpr Rgb kFlap{0x09, 0x48, 0xe1};
constexpr Rgb kWhite{0xff, 0xff, 0xff};

// The envelope fills y 7..24 with rounded corners; the flap is the triangle from the top corners
// to the centre, the right fold the triangle from the right corners to the centre.
constexpr double kLeft = 2, kRight = 29, kTop = 7, kBottom = 24, kRadius = 3;

bool inside_envelope(double x, double y) {
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return false;
  double cx = std::clamp(x, kLeft + kRadius, kRight - kRadius);
  double cy = std::clamp(y, kTop + kRadius, kBottom - kRadius);
  return std::hypot(x - cx, y - cy) <= kRadius;
}

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

Rgb colour_at(double x, double y) {
  const double mx = (kLeft + kRight) / 2, my = (kTop + kBottom) / 2 + 1;
  if (distance_to_segment(x, y, kLeft, kTop, mx, my) < 0.7 || distance_to_segment(x, y, kRight, kTop, mx, my) < 0.7)
    return kWhite;
  // Above both lines from the top corners to the centre: the flap.
  bool below_left = (y - kTop) > (x - kLeft) * (my - kTop) / (mx - kLeft);
  bool below_right = (y - kTop) > (kRight - x) * (my - kTop) / (kRight - mx);
  if (!below_left || !below_right) return kFlap;
  return x > mx && (y - my) < (x - mx) * (kBottom - my) / (kRight - mx) ? kFold : kBody;
}

}  // namespace

std::vector<std::uint8_t> default_window_icon() {
  std::vector<std::uint8_t> pixels(kSize * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double cx = x + 0.5, cy = y + 0.5;
      if (!inside_envelope(cx, cy)) continue;
      Rgb c = colour_at(cx, cy);
      auto* p = &pixels[(y * kSize + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 0xff;
    }
  }
  return pixels;
}

}  // namespace korvanta
