#pragma once

#include <QStringView>
#include <optional>

// Location codes (field 2 of a vehicle line), compared as exact text.
namespace standort {
inline constexpr int loco_layout = 0;
inline constexpr int loco_vitrine = 1;
inline constexpr int wagon_layout = 2;
inline constexpr int wagon_vitrine = 3;
} // namespace standort

// The vehicles the lists show: locomotives and cars, or wagons and trailers.
enum class ViewMode { locos = 0, wagons = 1 };

// The two lists: the vehicles on the layout and those in the host's display case.
enum class Side { layout = 0, vitrine = 1 };

// The one table of which code stands for which list in which view mode; both
// directions below read it.
//
//   view mode   layout   vitrine
//   locos        "0"      "1"
//   wagons       "2"      "3"
inline constexpr int location_code_table[2][2] = {
    {standort::loco_layout, standort::loco_vitrine},
    {standort::wagon_layout, standort::wagon_vitrine},
};

// The code a vehicle moved to `side` gets: location_code(ViewMode::wagons,
// Side::vitrine) is 3.
constexpr int location_code(ViewMode mode, Side side) {
    return location_code_table[int(mode)][int(side)];
}

// The list that shows a vehicle of this code in the view mode, if any:
// side_of(ViewMode::locos, u"1") is Side::vitrine, while "2", " 1" and "01"
// belong to no list of that view. Compared without making a text of the code,
// as a load asks this for every vehicle line.
inline std::optional<Side> side_of(ViewMode mode, QStringView standort) {
    if (standort.size() != 1)
        return std::nullopt;
    for (const Side side : {Side::layout, Side::vitrine}) {
        if (standort.front() == QLatin1Char(char('0' + location_code(mode, side))))
            return side;
    }
    return std::nullopt;
}

constexpr Side other_side(Side side) {
    return side == Side::layout ? Side::vitrine : Side::layout;
}
