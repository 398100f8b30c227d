#pragma once
// Numbered fonts. Font 0 is a real font here, so a font's handle is not its
// number: handles are never 0, and 0 stands for the default font.
#include <QString>
#include <cstdint>

class QFont;

using FontHandle = std::intptr_t;

// LoadFontStyled flags.
constexpr int FontBold = 0x100;
constexpr int FontItalic = 0x200;
constexpr int FontUnderline = 4;
constexpr int FontStrikeOut = 8;
constexpr int FontHighQuality = 0x10; // smoothing; Qt smooths anyway

// Load the face at the size in points under the number (replacing the font
// held there); nonzero on success.
int LoadFont(int font, const QString &face, int size);
int LoadFontStyled(int font, const QString &face, int size, int flags);

// The handle SetGadgetFont takes; 0 when the number holds no font.
FontHandle GetFontHandle(int font);
// The font behind a handle; nullptr for 0 or an unknown handle.
const QFont *GetFont(FontHandle handle);
// Forgets every font (tests).
void FreeAllFonts();
