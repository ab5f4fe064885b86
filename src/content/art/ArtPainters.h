// The painters behind ArtLibrary, one per family of pictures; each appends named images.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "platform/Image.h"

using ArtList = std::vector<std::pair<std::string, Image>>;

void PaintUpgradeBalls(ArtList& out); // ball/upgrade/*
void PaintCollectBalls(ArtList& out); // ball/collect/*
void PaintSaws(ArtList& out);         // saw/*
void PaintField(ArtList& out);        // bar/*, wall, perfect-zone, gauge/*
void PaintIcons(ArtList& out);        // icon/*, bird
void PaintInterface(ArtList& out);    // button/*, panel, particle/*, glow, flash, ribbon, white
void PaintBackgrounds(ArtList& out);  // background/1…5
