#pragma once

#include <QIcon>

// The program's icon at every size it is drawn at (tools/draw_icon.cpp), from the
// program's own resources, so that each platform shows the same picture.
QIcon vitrine_icon();
