#pragma once

#include <cstring>
#include <vector>

// One of Windows' system colours by its name in the registry (HKCU\Control Panel\Colors).
struct SystemColour
{
    const char *name;
    int red;
    int green;
    int blue;
};
using SystemColours = std::vector<SystemColour>;

// The system colours of Windows' contrast themes, as its settings set them, and of a fresh Windows 10 or 11.
inline const SystemColours HighContrastBlack = {
    {"Background", 0, 0, 0},
    {"Window", 0, 0, 0},
    {"WindowText", 255, 255, 255},
    {"ButtonFace", 0, 0, 0},
    {"ButtonText", 255, 255, 255},
    {"ButtonShadow", 128, 128, 128},
    {"ButtonHilight", 255, 255, 255},
    {"ButtonLight", 255, 255, 255},
    {"ButtonDkShadow", 255, 255, 255},
    {"Hilight", 26, 235, 255},
    {"HilightText", 0, 0, 0},
    {"GrayText", 63, 242, 0},
    {"Menu", 0, 0, 0},
    {"MenuText", 255, 255, 255},
    {"InfoWindow", 0, 0, 0},
    {"InfoText", 255, 255, 255},
    {"WindowFrame", 255, 255, 255},
    {"HotTrackingColor", 255, 255, 0},
};

inline const SystemColours HighContrastWhite = {
    {"Background", 255, 255, 255}, {"Window", 255, 255, 255},      {"WindowText", 0, 0, 0},
    {"ButtonFace", 255, 255, 255}, {"ButtonText", 0, 0, 0},        {"ButtonShadow", 128, 128, 128},
    {"ButtonHilight", 0, 0, 0},    {"ButtonLight", 0, 0, 0},       {"ButtonDkShadow", 0, 0, 0},
    {"Hilight", 55, 0, 110},       {"HilightText", 255, 255, 255}, {"GrayText", 96, 0, 0},
    {"Menu", 255, 255, 255},       {"MenuText", 0, 0, 0},          {"InfoWindow", 255, 255, 255},
    {"InfoText", 0, 0, 0},         {"WindowFrame", 0, 0, 0},       {"HotTrackingColor", 0, 0, 159},
};

inline const SystemColours WindowsDefault = {
    {"Background", 0, 0, 0},           {"Window", 255, 255, 255},
    {"WindowText", 0, 0, 0},           {"ButtonFace", 240, 240, 240},
    {"ButtonText", 0, 0, 0},           {"ButtonShadow", 160, 160, 160},
    {"ButtonHilight", 255, 255, 255},  {"ButtonLight", 227, 227, 227},
    {"ButtonDkShadow", 105, 105, 105}, {"Hilight", 0, 120, 215},
    {"HilightText", 255, 255, 255},    {"GrayText", 109, 109, 109},
    {"Menu", 240, 240, 240},           {"MenuText", 0, 0, 0},
    {"InfoWindow", 255, 255, 225},     {"InfoText", 0, 0, 0},
    {"WindowFrame", 100, 100, 100},    {"HotTrackingColor", 0, 102, 204},
};

// The colour of that name; black where the table has none.
inline SystemColour SystemColourNamed(const SystemColours &colours, const char *name)
{
    for (const SystemColour &colour : colours) {
        if (std::strcmp(colour.name, name) == 0)
            return colour;
    }
    return {name, 0, 0, 0};
}
