#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"

QRect SnapRect(QRect proposed, QRect workArea, int snapDistance, bool snapActive, SnapFlags &flags)
{
    // Edges as the window system counts them: right and bottom lie just
    // outside the rectangle.
    const int areaLeft = workArea.x();
    const int areaTop = workArea.y();
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    const int width = proposed.width();
    const int height = proposed.height();
    int left = proposed.x();
    int top = proposed.y();

    if (snapActive) {
        if (left < areaLeft + snapDistance) {
            if (flags.LeftSnapped == 0) {
                left = areaLeft;
                flags.LeftSnapped = 1;
            }
        } else {
            flags.LeftSnapped = 0;
        }
        if (top < areaTop + snapDistance) {
            if (flags.TopSnapped == 0) {
                top = areaTop;
                flags.TopSnapped = 1;
            }
        } else {
            flags.TopSnapped = 0;
        }
        if (left + width > areaRight - snapDistance) {
            if (flags.RightSnapped == 0) {
                left = areaRight - width;
                flags.RightSnapped = 1;
            }
        } else {
            flags.RightSnapped = 0;
        }
        if (top + height > areaBottom - snapDistance) {
            if (flags.BottomSnapped == 0) {
                top = areaBottom - height;
                flags.BottomSnapped = 1;
            }
        } else {
            flags.BottomSnapped = 0;
        }
    }

    // Never past an edge; right and bottom come last, so a window larger
    // than the area ends flush with them.
    if (top < areaTop)
        top = areaTop;
    if (left < areaLeft)
        left = areaLeft;
    if (left + width > areaRight)
        left = areaRight - width;
    if (top + height > areaBottom)
        top = areaBottom - height;
    return QRect(left, top, width, height);
}
