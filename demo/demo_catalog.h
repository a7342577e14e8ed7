/*
 * Constant tables that make_demo_vehicles draws from: it deals the models out in turn from a
 * random start and picks the other texts at random. The draws are bounded by the tables' lengths,
 * so adding, removing or reordering entries changes the project a given seed produces. The texts
 * become fields of TAB-separated lines, so none may hold a TAB or a line break.
 */
#pragma once

#include <QStringView>

// Texts the demo vehicles are drawn from. All of them stay within Latin-1, whose
// letters have the same bytes in code page 1252.

struct DemoModel {
    QStringView description;
    QStringView class_name;
};

// Dealt to vehicles with location code 0 or 1. With 15 entries, a start at 13 deals 13, 14, 0 and
// so on.
inline constexpr DemoModel locomotive_models[] = {
    {u"Damplokomotiv Litra E", u"E"},
    {u"Damplokomotiv Litra Q, Østbanen", u"Q"},
    {u"Diesellokomotiv Litra MZ", u"MZ"},
    {u"Diesellokomotiv Litra ME", u"ME"},
    {u"Diesellokomotiv Litra MY, Århus", u"MY"},
    {u"Elektrolokomotiv Litra EA", u"EA"},
    {u"Rangerlokomotiv Litra MK, grøn", u"MK"},
    {u"Lyntog Litra MA", u"MA"},
    {u"Motorvogn Litra MO, Nærumbanen", u"MO"},
    {u"Dampflok BR 01", u"BR 01"},
    {u"Güterzuglok BR 44", u"BR 44"},
    {u"Diesellok BR 218", u"BR 218"},
    {u"Elektrolok E 10", u"E 10"},
    {u"Rangierlok Köf II", u"Köf II"},
    {u"Schienenbus VT 98 mit Beiwagen", u"VT 98"},
};

// Dealt to location codes 2 and 3, from a random start of its own.
inline constexpr DemoModel wagon_models[] = {
    {u"Güterwagen Gbs 254", u"Gbs 254"},
    {u"Tankwagen Öl", u"Zaes"},
    {u"Kühlwagen Ichqrs 377", u"Ichqrs 377"},
    {u"Schüttgutwagen Fcs", u"Fcs"},
    {u"Packwagen Pw4ü", u"Pw4ü"},
    {u"Großraumwagen Bpmz", u"Bpmz"},
    {u"Flachwagen Straßenbau", u"Rs 684"},
    {u"Bierwagen Würzburger Hofbräu", u"G 10"},
    {u"Sovevogn WLAB", u"WLAB"},
    {u"Kølevogn", u"I"},
    {u"Tankvogn til mælk", u"Uh"},
    {u"Godsvogn Litra Q", u"Q"},
    {u"Personvogn Litra CL, grå", u"CL"},
    {u"Postvogn Litra Z", u"Z"},
    {u"Cementvogn Ålborg Portland", u"Uacs"},
    {u"Ølvogn Carlsberg", u"Hbis"},
};

inline constexpr QStringView brands[] = {
    u"Märklin", u"Roco", u"Fleischmann", u"Piko", u"Heljan", u"Brawa", u"Trix", u"Liliput",
};

inline constexpr QStringView railways[] = {u"DSB", u"DB", u"DR", u"SJ", u"ÖBB"};

inline constexpr QStringView epochs[] = {u"II", u"III", u"IV", u"V", u"VI"};

inline constexpr QStringView speed_steps[] = {u"14", u"28", u"128"};
