// A development view of the whole art library: every picture laid out in a grid on a checker
// backdrop (so transparency shows), in ArtLibrary::Names() order, ready to be screenshotted.
#pragma once
#include "content/art/ArtLibrary.h"
#include "platform/Image.h"

/// Cells are 136 px square; pictures larger than a cell are scaled down to fit (box filter),
/// smaller ones are centred. Rows of 12 cells.
Image ArtContactSheet(const ArtLibrary& library);
