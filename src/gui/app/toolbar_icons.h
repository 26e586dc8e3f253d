// The toolbar's pictures, drawn as simple line figures in the palette's text colour: sharp
// at any scale, fitting light and dark themes, and drawn when the buttons are painted, so
// no image is read or decoded while the window starts.
#pragma once

#include <QIcon>

enum class ToolbarGlyph { New, Open, Save, Read, Write, About };

QIcon ToolbarIcon(ToolbarGlyph glyph);
