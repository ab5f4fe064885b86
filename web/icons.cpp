// Draws the web app's icons from the game's own pictures: the first background behind the first
// ball, square, at 192 and 512 pixels. Built and run by the web build (under node):
//   zorblet_icons OUT_FOLDER
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "content/art/ArtLibrary.h"
#include "platform/Image.h"
#include "platform/Png.h"

namespace {
// Bilinear sample of `from` at (u, v), 0…1 across it; channels straight (not premultiplied).
uint32_t Sample(const Image& from, float u, float v) {
    const float x = std::clamp(u * float(from.width) - 0.5f, 0.f, float(from.width - 1));
    const float y = std::clamp(v * float(from.height) - 0.5f, 0.f, float(from.height - 1));
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, from.width - 1), y1 = std::min(y0 + 1, from.height - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        auto c = [&](int px, int py) { return float((from.At(px, py) >> shift) & 0xff); };
        const float top = c(x0, y0) * (1 - fx) + c(x1, y0) * fx, bottom = c(x0, y1) * (1 - fx) + c(x1, y1) * fx;
        out |= uint32_t(std::lround(top * (1 - fy) + bottom * fy)) << shift;
    }
    return out;
}

uint32_t Over(uint32_t top, uint32_t under) {
    const float a = float(top >> 24) / 255.f;
    uint32_t out = 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const float t = float((top >> shift) & 0xff), u = float((under >> shift) & 0xff);
        out |= uint32_t(std::lround(t * a + u * (1 - a))) << shift;
    }
    return out;
}

Image Icon(const ArtLibrary& art, int size) {
    const Image& background = art.Get("background/1");
    const Image& ball = art.Get("ball/upgrade/0");
    Image icon(size, size);
    // The background's square middle, the ball over it at two thirds of the side.
    const float side = float(std::min(background.width, background.height));
    const float u0 = (float(background.width) - side) / 2 / float(background.width);
    const float v0 = (float(background.height) - side) / 2 / float(background.height);
    const float us = side / float(background.width), vs = side / float(background.height);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = (float(x) + 0.5f) / float(size), fy = (float(y) + 0.5f) / float(size);
            uint32_t px = Sample(background, u0 + fx * us, v0 + fy * vs) | 0xff000000u;
            const float bx = (fx - 1.f / 6) * 1.5f, by = (fy - 1.f / 6) * 1.5f;
            if (bx >= 0 && bx < 1 && by >= 0 && by < 1) px = Over(Sample(ball, bx, by), px);
            icon.At(x, y) = px;
        }
    return icon;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorblet_icons OUT_FOLDER\n");
        return 2;
    }
    ArtLibrary art(nullptr, 1);
    for (int size : {192, 512}) {
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        std::string error;
        if (!Png::Write(path, Icon(art, size), &error)) {
            std::fprintf(stderr, "zorblet_icons: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
