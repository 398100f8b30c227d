#include "Toolkit/Fonts.h"
#include "Toolkit/WindowsInternal.h"

#include <QFont>

#include <map>

namespace {

// Handles are the number moved into a range of their own.
constexpr FontHandle HandleBase = 0x40000000;

std::map<int, QFont> fonts;

} // namespace

int LoadFont(int font, const QString &face, int size)
{
    return LoadFontStyled(font, face, size, 0);
}

int LoadFontStyled(int font, const QString &face, int size, int flags)
{
    SB_GUI_THREAD_ONLY(0);
    if (font < 0 || face.isEmpty() || size <= 0)
        return 0;
    ToolkitGui::EnsureStarted();
    // The point size makes the pixel height size * dpi / 72, as the layout expects.
    QFont f(face, size);
    f.setBold(flags & FontBold);
    f.setItalic(flags & FontItalic);
    f.setUnderline(flags & FontUnderline);
    f.setStrikeOut(flags & FontStrikeOut);
    fonts[font] = f;
    return 1;
}

FontHandle GetFontHandle(int font)
{
    return fonts.count(font) ? HandleBase + font : 0;
}

const QFont *GetFont(FontHandle handle)
{
    if (handle < HandleBase)
        return nullptr;
    auto it = fonts.find(int(handle - HandleBase));
    return it == fonts.end() ? nullptr : &it->second;
}

void FreeAllFonts()
{
    fonts.clear();
}
