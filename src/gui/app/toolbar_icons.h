// The toolbar's pictures, drawn as simple line figures in the palette's text colour: sharp
// at any scale, fitting light and dark themes, and drawn when the buttons are painted, so
// no image is read or decoded while the window starts.
#pragma once

#include <QIcon>

class QStyle;

// ExtendRight and ExtendDown: the button that shows what a tool bar or the menu bar has no
// room for.
enum class ToolbarGlyph { New, Open, Save, Read, Write, About, ExtendRight, ExtendDown };

QIcon ToolbarIcon(ToolbarGlyph glyph);

// The application's style: the one Qt chose (the platform's, or -style), with the tool bar's
// and menu bar's extension buttons drawn as glyphs, where Qt would decode six image files
// while the window is built, and (under Fusion) the tool bar's background in one flat fill.
QStyle* MakeApplicationStyle();
