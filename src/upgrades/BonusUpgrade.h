// The pattern of the three gem upgrade panels of the bonuses (EclairUpgrade, FrozenUpgrade,
// ForceUpgrade): five levels bought with gems, each adding a fixed step to the bonus's strength,
// which the bonus effects read from the store when a bonus is fired.
//
// Start() re-establishes the level-0 strength while no level is bought, Update() refreshes the
// labels from the store every frame and closes the panel at level 5, Buy() is the button's handler.
#pragma once
#include <string>
#include <vector>
#include "platform/Component.h"

class Button;
class TextLabel;
class UIImage;

class BonusUpgrade : public Component {
public:
    /// What sets one panel apart from the others.
    struct Kind {
        const char* levelKey;
        const char* barKey;
        const char* strengthKey;
        float baseStrength;          ///< at level 0
        float step;                  ///< added per level
        bool logsBaseStrength;       ///< the lightning panel writes its level-0 value to the log
        std::string (*effectLabel)(float strength);
    };

    int gemsCount = 0;               ///< balance as last read
    int cost = 0;                    ///< gems per level (a setting of the panel)
    TextLabel* Level = nullptr;
    TextLabel* mainText = nullptr;   ///< the effect
    ::Button* Button = nullptr;
    UIImage* LevelBar = nullptr;
    GameObject* LevelBar1 = nullptr;
    GameObject* Gems = nullptr;
    GameObject* TextButton = nullptr;

    static constexpr int kLastLevel = 5;
    static constexpr float kBarStep = 0.2f;

    void Start() override;
    void Update() override;

    void Buy();

protected:
    /// `level`, `bar` and `strength` are the derived panel's own named fields.
    BonusUpgrade(const Kind& kind, int& level, float& bar, float& strength)
        : m_kind(kind), m_level(level), m_bar(bar), m_strength(strength) {}
    /// The fields every panel shows to the scene, in order, around its three own ones.
    template <class C>
    static std::vector<FieldInfo> PanelFields(const char* level, int C::*lv, const char* bar, float C::*br,
                                              const char* strength, float C::*st) {
        return {Field("gemsCount", &BonusUpgrade::gemsCount), Field("cost", &BonusUpgrade::cost),
                Field(level, lv), Field(bar, br), Field(strength, st),
                Field("Level", &BonusUpgrade::Level), Field("mainText", &BonusUpgrade::mainText),
                Field("Button", &BonusUpgrade::Button), Field("LevelBar", &BonusUpgrade::LevelBar),
                Field("LevelBar1", &BonusUpgrade::LevelBar1), Field("Gems", &BonusUpgrade::Gems),
                Field("TextButton", &BonusUpgrade::TextButton)};
    }

private:
    void ReadStore();

    const Kind& m_kind;
    int& m_level;
    float& m_bar;
    float& m_strength;
};
