// Lets a failed check print a point of a coordinate space as its numbers.
#pragma once
#include <ostream>
#include "platform/Coordinates.h"

template <class Space> void PrintTo(const SpacePoint<Space>& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
