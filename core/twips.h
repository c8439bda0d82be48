#pragma once
// Form layouts are drawn on a twip grid (1/1440 inch); the screen works in
// pixels at 96 dpi, i.e. 15 twips to the pixel.

inline constexpr int twipsPerPixel = 15;

constexpr int twipPx(int twips) {
    return (twips >= 0 ? twips + twipsPerPixel / 2 : twips - twipsPerPixel / 2) / twipsPerPixel;
}
