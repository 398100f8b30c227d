// Snapping a moved window to the work-area edges and keeping it inside.
#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const SnapFlags &f, std::ostream *os)
{
    *os << "{L" << f.LeftSnapped << " T" << f.TopSnapped << " R" << f.RightSnapped << " B" << f.BottomSnapped << "}";
}

namespace {

struct Move {
    const char *what;
    SnapFlags before;
    bool snapActive;
    QPoint to;           // proposed top-left of a 200 x 100 window
    QPoint expected;
    SnapFlags after;
};

constexpr SnapFlags None{0, 0, 0, 0};
constexpr SnapFlags Left{1, 0, 0, 0};
constexpr SnapFlags Top{0, 1, 0, 0};
constexpr SnapFlags Right{0, 0, 1, 0};
constexpr SnapFlags Bottom{0, 0, 0, 1};
constexpr SnapFlags LeftTop{1, 1, 0, 0};
constexpr SnapFlags All{1, 1, 1, 1};

// Work area 1280 x 1000 from 0, 0; snap distance 50.
const Move Moves[] = {
    {"free in the middle", None, true, {300, 300}, {300, 300}, None},
    {"approaching the left edge snaps", None, true, {30, 300}, {0, 300}, Left},
    {"inside the left band after a snap moves freely", Left, true, {20, 300}, {20, 300}, Left},
    {"still in the band", Left, true, {49, 300}, {49, 300}, Left},
    {"leaving the band forgets the snap", Left, true, {50, 300}, {50, 300}, None},
    {"top edge", None, true, {300, 10}, {300, 0}, Top},
    {"corner snaps both", None, true, {10, 10}, {0, 0}, LeftTop},
    {"right edge: right beyond area right - 50", None, true, {1031, 300}, {1080, 300}, Right},
    {"right edge exactly at the band stays", None, true, {1030, 300}, {1030, 300}, None},
    {"inside the right band after a snap", Right, true, {1060, 300}, {1060, 300}, Right},
    {"bottom edge", None, true, {300, 851}, {300, 900}, Bottom},
    {"snapped left, pushed past the edge: kept inside", Left, true, {-20, 300}, {0, 300}, Left},
    {"snapped right, pushed past the edge: kept inside", Right, true, {1150, 300}, {1080, 300}, Right},
    {"snapped bottom, pushed past the edge: kept inside", Bottom, true, {300, 950}, {300, 900}, Bottom},
    {"snapping off: no snap, flags untouched", LeftTop, false, {30, 30}, {30, 30}, LeftTop},
    {"snapping off: still kept inside", None, false, {-40, 1200}, {0, 900}, None},
    {"all flags set, middle of the area clears them", All, true, {500, 500}, {500, 500}, None},
};

TEST(SnapRect, MovesSnapOncePerApproachAndStayInside)
{
    const QRect area(0, 0, 1280, 1000);
    for (const Move &m : Moves) {
        SnapFlags flags = m.before;
        const QRect r = SnapRect(QRect(m.to, QSize(200, 100)), area, 50, m.snapActive, flags);
        EXPECT_EQ(r, QRect(m.expected, QSize(200, 100))) << m.what;
        EXPECT_EQ(flags, m.after) << m.what;
    }
}

TEST(SnapRect, ApproachSnapsAgainAfterLeavingTheBand)
{
    const QRect area(0, 0, 1280, 1000);
    SnapFlags flags;
    const int xs[] = {30, 20, 45, 60, 40};
    const int expected[] = {0, 20, 45, 60, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SnapRect(QRect(xs[i], 300, 200, 100), area, 50, true, flags).x(), expected[i]) << "move " << i;
}

TEST(SnapRect, WindowLargerThanTheAreaEndsFlushWithRightAndBottom)
{
    SnapFlags flags;
    const QRect r = SnapRect(QRect(-50, -50, 1400, 1100), QRect(0, 0, 1280, 1000), 50, true, flags);
    EXPECT_EQ(r, QRect(-120, -100, 1400, 1100));
}

TEST(SnapRect, EdgesAreTheAreasOwn)
{
    // A work area that does not start at 0 (a panel on the left and top).
    SnapFlags flags;
    const QRect area(64, 32, 1216, 968);
    EXPECT_EQ(SnapRect(QRect(100, 60, 200, 100), area, 50, true, flags).topLeft(), QPoint(64, 32));
    flags = {};
    EXPECT_EQ(SnapRect(QRect(10, 10, 200, 100), area, 50, false, flags).topLeft(), QPoint(64, 32));
}

} // namespace
