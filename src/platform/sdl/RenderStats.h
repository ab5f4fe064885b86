// What the renderer drew in its last frame, and what it has made since it was created.
#pragma once

struct RenderStats {
    int drawCalls = 0;            ///< batches drawn in the last frame
    int directBatches = 0;        ///< of them, drawn straight into the target's pixels
    int triangles = 0;            ///< in the last frame
    long textRenders = 0;         ///< texts rasterised since creation
    long textBytes = 0;           ///< held by the rasterised texts now
    long texturesMade = 0;        ///< Image textures created since creation
    long scaledMade = 0;          ///< pictures scaled ahead to a drawn size, since creation
    long framesDrawn = 0;         ///< frames drawn since creation
    long framesUnchanged = 0;     ///< frames not drawn, their picture being on the target already
};
