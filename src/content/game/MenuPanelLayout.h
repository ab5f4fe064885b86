// The sliding menu panel's layout, in reference pixels of the open panel on the screen: the one
// place its pages (upgrades, balls, shop, prestige) take its size, its tabs and its centre from.
#pragma once
#include "platform/Coordinates.h"
#include "platform/Math.h"

namespace menu_panel {

/// 1140 pixels tall, its top 820 pixels down the screen when open (below the ball the zoomed
/// camera shows), sliding between the two anchored heights of the menus.
constexpr float kTop = 820;
constexpr Vector2 kSize{1080, 1140};
constexpr float kCentre = kTop + kSize.y / 2;
/// The menu bar and the panel's tabs: one column each for upgrade, balls, shop and prestige.
constexpr float kColumns[] = {150, 410, 670, 930};
constexpr float kMenuBarY = 1790;
constexpr float kTabsY = 1838;
/// The tabs' buttons are this tall; the pages end where they begin.
constexpr float kTabHeight = 150;
constexpr float kTabsTop = kTabsY - kTabHeight / 2;

/// A point of the open panel, given on the screen → the panel's local place.
constexpr ElementPoint InPanel(float x, float y) { return {x - 540, y - kCentre}; }

}  // namespace menu_panel
