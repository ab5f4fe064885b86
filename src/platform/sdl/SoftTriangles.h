// Textured triangles drawn straight into a software target, pixel for pixel as SDL 2.26's software
// renderer draws them (its half-pixel fixed point, top-left rule, nearest texel, tint, blend and
// add), but each row's run of covered pixels found from the edge functions at once, the texel
// stepped along and down without a division, one pixel loop per blend and target kind, and a
// triangle of one colour blended four pixels at a time (SSE2; one at a time without it, the same
// bytes): the same picture for less. Why 2.26, and the test that fails when another SDL draws
// otherwise: DirectDrawing.h.
//
// For a batch SDL would take as triangles only: one where two triangles make an upright
// rectangle (which SDL copies with a filter instead) is left to SDL, see `HasRectangles`.
#pragma once
#include <cstdint>
#include <SDL.h>

namespace SoftTriangles {

struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;                // in pixels
    int width = 0, height = 0;
    SDL_Rect clip{};              // already inside the target
    bool hasAlpha = true;         // ARGB8888; false: XRGB8888
    /// Four pixels at a time where the build has SSE2; false: one at a time, as a build without
    /// it draws everything (the same bytes, so tests can check that path on any machine).
    bool vectorised = true;
};

struct Source {
    const uint32_t* pixels = nullptr;   // 0xAARRGGBB, rows of `width`
    int width = 0, height = 0;
};

/// Whether SDL's software renderer would draw some pair of these (non-indexed) triangles as one
/// rectangle copy.
bool HasRectangles(const SDL_Vertex* v, int count);
/// Whether every texture coordinate is one SDL accepts (0…1; otherwise it draws nothing).
bool CoordinatesValid(const SDL_Vertex* v, int count);
/// Whether the positions are small enough for SDL's integer arithmetic (no overflow there).
bool PositionsInRange(const SDL_Vertex* v, int count);
/// Draws a batch of upright quads that SDL copies one to one, as its blits do (the same bytes):
/// tinted ones blended or added, untinted ones blended; false, drawing nothing, for any other batch.
bool DrawCopies(const Target& target, const Source& source, const SDL_Vertex* v, int count, bool additive);
/// Copies a batch of untinted upright quads that SDL copies one to one without blending (an opaque
/// picture): the same bytes, with ordinary stores, so the target stays in the cache for what is
/// drawn over it; false, drawing nothing, for any other batch.
bool DrawOpaqueCopies(const Target& target, const Source& source, const SDL_Vertex* v, int count);
/// Fills a batch of untextured triangles that SDL takes pair by pair as upright rectangles of one
/// colour each, as its rectangle fill does (blended, whatever the batch's blend: SDL forces it):
/// the same bytes; false, drawing nothing, for a batch SDL would draw any triangle of as one.
bool DrawFills(const Target& target, const SDL_Vertex* v, int count);
/// Draws the triangles in order, blended (or added) onto the target.
void Draw(const Target& target, const Source& source, const SDL_Vertex* v, int count, bool additive);

}  // namespace SoftTriangles
