// A small shop scene for the console's tests: buttons (one hidden, one covered later), a label,
// a gauge, a toggle, a collider to tap, an animator, and a component that uses every service.
// Registered as scene 0 and as "shop".
#pragma once

class Engine;
class Sprite;

void RegisterShopScene(Engine& engine);
/// The two looks the shop's Look image switches between ("plain", then "gold" after a purchase).
const Sprite& ShopLook(int index);
