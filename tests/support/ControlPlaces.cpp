#include "ControlPlaces.h"

const std::vector<ControlPlace> &controlPlaces()
{
    static const std::vector<ControlPlace> places = {
        {"Form1", "rg1", {8, 32, 705, 425}},         {"Form1", "btn1", {872, 416, 169, 49}},
        {"Form2", "mmo1", {24, 88, 657, 361}},       {"Form2", "mmo2", {792, 88, 313, 361}},
        {"Form2", "btn1", {1040, 544, 97, 33}},      {"Form2", "btn2", {928, 544, 89, 33}},
        {"Form3", "mmo1", {8, 72, 649, 441}},        {"Form3", "mmo2", {704, 72, 417, 441}},
        {"Form3", "btn1", {1056, 568, 81, 33}},      {"Form3", "btn2", {960, 568, 81, 33}},
        {"Form4", "mmo1", {8, 80, 657, 449}},        {"Form4", "mmo2", {688, 80, 425, 449}},
        {"Form4", "btn1", {1008, 568, 113, 33}},     {"Form4", "btn2", {896, 568, 97, 33}},
        {"Form5", "se1", {296, 80, 89, 22}},         {"Form5", "strngrd1", {8, 136, 457, 369}},
        {"Form5", "strngrd2", {608, 144, 417, 361}}, {"Form5", "btn1", {480, 256, 113, 41}},
        {"Form5", "btn2", {520, 552, 137, 41}},      {"Form5", "btn3", {688, 552, 377, 41}},
        {"Form5", "edt1", {824, 72, 89, 21}},        {"Form5", "btn4", {480, 192, 113, 41}},
        {"Form6", "se1", {208, 72, 105, 22}},        {"Form6", "se2", {208, 104, 105, 22}},
        {"Form6", "strngrd1", {8, 184, 481, 361}},   {"Form6", "strngrd2", {624, 184, 465, 361}},
        {"Form6", "btn1", {504, 288, 105, 41}},      {"Form6", "btn2", {504, 576, 129, 33}},
        {"Form6", "btn3", {688, 576, 329, 33}},      {"Form6", "edt1", {888, 72, 105, 21}},
        {"Form6", "btn4", {504, 240, 105, 33}},      {"Form7", "se1", {192, 72, 73, 22}},
        {"Form7", "se2", {192, 104, 73, 22}},        {"Form7", "strngrd1", {16, 184, 369, 321}},
        {"Form7", "strngrd2", {400, 184, 385, 321}}, {"Form7", "strngrd3", {800, 184, 377, 321}},
        {"Form7", "btn1", {344, 552, 121, 41}},      {"Form7", "btn2", {480, 552, 121, 41}},
        {"Form7", "btn3", {616, 552, 281, 41}},      {"Form7", "edt1", {928, 64, 121, 21}},
        {"Form7", "btn4", {224, 552, 105, 41}},
    };
    return places;
}

QRect controlPlace(const QString &window, const QString &control)
{
    for (const ControlPlace &place : controlPlaces()) {
        if (window == QLatin1String(place.window) && control == QLatin1String(place.control))
            return place.place;
    }
    return {};
}

QPoint middleOf(const QString &window, const QString &control)
{
    const QRect place = controlPlace(window, control);
    return {place.x() + place.width() / 2, place.y() + place.height() / 2};
}

QPoint textOf(const QString &window, const QString &control)
{
    const QRect place = controlPlace(window, control);
    return {place.x() + 20, place.y() + place.height() / 2};
}

QPoint taskItem(int index)
{
    // The items share the group below its caption in bands of 132 pixels, 24 below the group's top.
    const QRect group = controlPlace(QStringLiteral("Form1"), QStringLiteral("rg1"));
    return {group.x() + 8 + 600, group.y() + 24 + index * 132 + 66};
}
