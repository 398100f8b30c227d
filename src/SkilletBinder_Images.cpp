#include "SkilletBinder_Images.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include <array>

// Icons are drawn on a 32 x 32 grid and scaled for 16 x 16. Outlines are 2
// units wide on odd coordinates, so they fall on whole pixels at both sizes.

namespace {

enum class Pic {
    None, Backup, Clear, OpenDatabase, Reopen, Vacuum, Export, Import, Exit,
    Add, Copy, Delete, Edit, EditInstructions, Find, Print, Favourite,
    ShowFavourites, QuickImport, Transfer, Setup, About, Help, RecipeCard,
    FavouriteCard, DeletedCard, NoPicture, MissingPicture, Skillet, Note,
    Count, Save, Picture, Logo, Folder, Preview, Load, TagAll, CloseDatabase
};

struct Kind {
    Pic pic = Pic::None;
    int width = 0;
    int height = 0;
};

constexpr Kind I16(Pic p) { return {p, 16, 16}; }
constexpr Kind I32(Pic p) { return {p, 32, 32}; }
constexpr Kind Placeholder(Pic p) { return {p, 155, 255}; }

// Which picture each number shows; the windows address images by number.
constexpr std::array<Kind, 97> KindTable = {{
    {},                                                        // 0
    I16(Pic::Backup), I16(Pic::Clear), I16(Pic::OpenDatabase), // 1-3
    I16(Pic::Reopen), I16(Pic::Vacuum), I16(Pic::Export),      // 4-6
    I16(Pic::Import), I16(Pic::Exit), I16(Pic::Add),           // 7-9
    I16(Pic::Copy), I16(Pic::Delete), I16(Pic::Edit),          // 10-12
    I16(Pic::EditInstructions), I16(Pic::Find),                // 13-14
    I16(Pic::Print), I32(Pic::Favourite),                      // 15-16
    I32(Pic::ShowFavourites), I16(Pic::QuickImport),           // 17-18
    I16(Pic::Transfer), I16(Pic::Setup), I16(Pic::About),      // 19-21
    I16(Pic::Help), I16(Pic::RecipeCard),                      // 22-23
    I32(Pic::Export), I32(Pic::Import), I32(Pic::Exit),        // 24-26
    I32(Pic::Add), I32(Pic::Copy), I32(Pic::Delete),           // 27-29
    I32(Pic::Edit), I32(Pic::Find), I32(Pic::Print),           // 30-32
    I32(Pic::Help), Placeholder(Pic::NoPicture),               // 33-34
    I32(Pic::Skillet), I16(Pic::Note), I16(Pic::About),        // 35-37
    I16(Pic::Count), I16(Pic::RecipeCard),                     // 38-39
    Placeholder(Pic::NoPicture), I32(Pic::Save),               // 40-41
    I32(Pic::Exit), I32(Pic::Picture), I32(Pic::Add),          // 42-44
    I32(Pic::Delete), I32(Pic::Help), I32(Pic::Skillet),       // 45-47
    {Pic::Logo, 320, 80},                                      // 48
    I32(Pic::Find), I32(Pic::Exit), I32(Pic::Help),            // 49-51
    I32(Pic::Skillet), I32(Pic::Add), I32(Pic::Delete),        // 52-54
    I32(Pic::Save), I32(Pic::Exit), I32(Pic::Skillet),         // 55-57
    I32(Pic::Help), I16(Pic::Folder),                          // 58-59
    I32(Pic::Print), I32(Pic::Preview), I32(Pic::Exit),        // 60-62
    I32(Pic::Help), I32(Pic::Skillet),                         // 63-64
    I32(Pic::Export), I32(Pic::Exit), I32(Pic::Help),          // 65-67
    I32(Pic::Skillet),                                         // 68
    I32(Pic::Find), I32(Pic::Exit), I32(Pic::Print),           // 69-71
    I32(Pic::Skillet),                                         // 72
    I32(Pic::Save), I32(Pic::Exit), I32(Pic::Load),            // 73-75
    I32(Pic::Skillet),                                         // 76
    I32(Pic::QuickImport), I32(Pic::Exit), I32(Pic::TagAll),   // 77-79
    I32(Pic::Help), I32(Pic::Skillet),                         // 80-81
    I16(Pic::RecipeCard), I32(Pic::OpenDatabase),              // 82-83
    I32(Pic::CloseDatabase), I32(Pic::Exit),                   // 84-85
    I32(Pic::TagAll), I32(Pic::Transfer), I32(Pic::Help),      // 86-88
    Placeholder(Pic::NoPicture), I32(Pic::Skillet),            // 89-90
    {}, {},                                                    // 91-92: loaded from files
    Placeholder(Pic::MissingPicture),                          // 93
    I16(Pic::RecipeCard), I16(Pic::FavouriteCard),             // 94-95
    I16(Pic::DeletedCard),                                     // 96
}};

// Palette.
const QColor Ink(0x34, 0x3d, 0x4a);
const QColor Paper(0xff, 0xff, 0xff);
const QColor PaperLine(0x9a, 0xa5, 0xb1);
const QColor Blue(0x3b, 0x82, 0xd6);
const QColor BlueLight(0x8e, 0xc0, 0xf2);
const QColor BlueDark(0x1f, 0x5a, 0xa6);
const QColor Green(0x2e, 0xaa, 0x55);
const QColor GreenDark(0x1b, 0x7a, 0x3a);
const QColor Red(0xdc, 0x3c, 0x3c);
const QColor RedDark(0xa3, 0x22, 0x22);
const QColor Gold(0xf5, 0xb8, 0x00);
const QColor GoldDark(0xb5, 0x82, 0x00);
const QColor Orange(0xe8, 0x7a, 0x1e);
const QColor OrangeDark(0xb0, 0x55, 0x0c);
const QColor Grey(0xb4, 0xbd, 0xc6);
const QColor GreyDark(0x6c, 0x78, 0x86);
const QColor Wood(0x9a, 0x5f, 0x33);
const QColor Cardboard(0xd9, 0xa4, 0x6a);
const QColor Folder(0xf4, 0xc4, 0x42);
const QColor FolderFront(0xfa, 0xda, 0x72);

QPen Outline(const QColor &c = Ink, qreal width = 2)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Shape(QPainter &p, const QPainterPath &path, const QColor &fill,
           const QColor &line = Ink, qreal width = 2)
{
    p.setPen(Outline(line, width));
    p.setBrush(fill);
    p.drawPath(path);
}

void Box(QPainter &p, const QRectF &r, const QColor &fill, qreal radius = 1.5,
         const QColor &line = Ink)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    Shape(p, path, fill, line);
}

void Line(QPainter &p, QPointF a, QPointF b, const QColor &c, qreal width = 2)
{
    p.setPen(Outline(c, width));
    p.drawLine(a, b);
}

// A filled arrow from `from` to `to` (the tip).
void Arrow(QPainter &p, QPointF from, QPointF to, const QColor &fill,
           const QColor &line, qreal shaft = 5, qreal headWidth = 13,
           qreal headLength = 8)
{
    const QLineF axis(from, to);
    const qreal length = axis.length();
    QPolygonF poly;
    poly << QPointF(0, -shaft / 2) << QPointF(length - headLength, -shaft / 2)
         << QPointF(length - headLength, -headWidth / 2) << QPointF(length, 0)
         << QPointF(length - headLength, headWidth / 2)
         << QPointF(length - headLength, shaft / 2) << QPointF(0, shaft / 2);
    QTransform t;
    t.translate(from.x(), from.y());
    t.rotate(-axis.angle());
    QPainterPath path;
    path.addPolygon(t.map(poly));
    path.closeSubpath();
    Shape(p, path, fill, line, 1.5);
}

// Sheet of paper with text lines.
void Sheet(QPainter &p, const QRectF &r, int lines = 4, qreal firstLine = 0)
{
    Box(p, r, Paper, 1);
    const qreal top = firstLine > 0 ? firstLine : r.top() + 6;
    for (int i = 0; i < lines; ++i) {
        const qreal y = top + i * 4;
        if (y > r.bottom() - 3)
            break;
        Line(p, QPointF(r.left() + 4, y), QPointF(r.right() - 4, y), PaperLine);
    }
}

// The recipe card: white card with an orange heading band and text lines.
void RecipeCard(QPainter &p, const QRectF &r = QRectF(5, 3, 22, 26))
{
    Box(p, r, Paper, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Orange);
    p.drawRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, 6));
    Line(p, QPointF(r.left(), r.top() + 7), QPointF(r.right(), r.top() + 7), Ink);
    for (qreal y = r.top() + 11; y <= r.bottom() - 3; y += 4)
        Line(p, QPointF(r.left() + 4, y), QPointF(r.right() - 4, y), PaperLine);
}

void Cylinder(QPainter &p, const QRectF &r, const QColor &body, const QColor &top)
{
    const qreal e = r.width() * 0.38;
    const QRectF topRect(r.left(), r.top(), r.width(), e);
    const QRectF bottomRect(r.left(), r.bottom() - e, r.width(), e);
    QPainterPath path;
    path.moveTo(r.left(), r.top() + e / 2);
    path.lineTo(r.left(), r.bottom() - e / 2);
    path.arcTo(bottomRect, 180, 180);
    path.lineTo(r.right(), r.top() + e / 2);
    path.arcTo(topRect, 0, 180);
    path.closeSubpath();
    Shape(p, path, body);
    // A band in the middle makes it read as a database drum.
    const qreal mid = r.top() + (r.height() - e) / 2;
    p.setPen(Outline(Ink, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(r.left(), mid, r.width(), e), 180 * 16, 180 * 16);
    p.setPen(Outline());
    p.setBrush(top);
    p.drawEllipse(topRect);
}

void FolderShape(QPainter &p, const QRectF &r)
{
    const qreal tab = r.width() * 0.4;
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.lineTo(r.left(), r.top());
    back.lineTo(r.left() + tab, r.top());
    back.lineTo(r.left() + tab + 3, r.top() + 3);
    back.lineTo(r.right(), r.top() + 3);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    Shape(p, back, Folder);
    QPainterPath front;
    front.moveTo(r.left(), r.bottom());
    front.lineTo(r.left() + 3, r.top() + 7);
    front.lineTo(r.right() + 2, r.top() + 7);
    front.lineTo(r.right(), r.bottom());
    front.closeSubpath();
    Shape(p, front, FolderFront);
}

void Tray(QPainter &p)
{
    QPainterPath path;
    path.moveTo(3, 17);
    path.lineTo(10, 17);
    path.lineTo(12, 22);
    path.lineTo(20, 22);
    path.lineTo(22, 17);
    path.lineTo(29, 17);
    path.lineTo(29, 29);
    path.lineTo(3, 29);
    path.closeSubpath();
    Shape(p, path, Grey);
}

QPainterPath StarPath(QPointF c, qreal outer, qreal inner)
{
    QPolygonF poly;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2) ? inner : outer;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        poly << QPointF(c.x() + r * qCos(a), c.y() + r * qSin(a));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

void Star(QPainter &p, QPointF c, qreal outer)
{
    Shape(p, StarPath(c, outer, outer * 0.45), Gold, GoldDark, outer > 7 ? 2 : 1.5);
}

// A round badge with a white plus, minus or cross.
enum class Mark { Plus, Minus, Cross };
void Badge(QPainter &p, QPointF c, qreal r, const QColor &fill, const QColor &line,
           Mark mark)
{
    p.setPen(Outline(line, 1.5));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    const qreal arm = r * 0.55;
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::FlatCap));
    if (mark == Mark::Cross) {
        p.drawLine(c + QPointF(-arm, -arm) * 0.8, c + QPointF(arm, arm) * 0.8);
        p.drawLine(c + QPointF(-arm, arm) * 0.8, c + QPointF(arm, -arm) * 0.8);
        return;
    }
    p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
    if (mark == Mark::Plus)
        p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
}

void RedCross(QPainter &p, QPointF c, qreal arm)
{
    // A white halo keeps the cross apart from what lies under it.
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
    p.setPen(QPen(Red, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    p.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

// Pencil lying from its tip towards the upper right.
void Pencil(QPainter &p, QPointF tip, qreal length, qreal width = 7)
{
    p.save();
    p.translate(tip);
    p.rotate(-45);
    const qreal h = width / 2;
    const qreal point = 7;
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(point, -h);
    wood.lineTo(point, h);
    wood.closeSubpath();
    Shape(p, wood, QColor(0xf3, 0xd9, 0xb1), Ink, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(2.8, -h * 0.4);
    lead.lineTo(2.8, h * 0.4);
    lead.closeSubpath();
    p.drawPath(lead);
    Box(p, QRectF(point, -h, length - point - 5, width), Gold, 0);
    Box(p, QRectF(length - 5, -h, 5, width), QColor(0xf0, 0x8c, 0x9c), 1);
    p.restore();
}

void Magnifier(QPainter &p, QPointF c, qreal r, qreal handle)
{
    const QPointF dir(M_SQRT1_2, M_SQRT1_2);
    p.setPen(QPen(Ink, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + dir * (r + 1), c + dir * (r + handle));
    p.setPen(Outline(Ink, 3));
    p.setBrush(QColor(0xd4, 0xea, 0xfb));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r * 0.6, c.y() - r * 0.6, r * 1.2, r * 1.2), 100 * 16, 70 * 16);
}

// A white glyph in a coloured disc (about, help).
void GlyphDisc(QPainter &p, const QColor &fill, const QColor &line, const QString &glyph)
{
    p.setPen(Outline(line, 2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(16, 16), 14, 14);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(22);
    QPainterPath text;
    text.addText(0, 0, font, glyph);
    const QRectF b = text.boundingRect();
    text.translate(16 - b.center().x(), 16 - b.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(text);
}

void SkilletDrawing(QPainter &p)
{
    // Handle first so the pan's rim overlaps it.
    p.setPen(QPen(Ink, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(21, 11), QPointF(29.5, 2.5));
    p.setPen(QPen(Wood, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23, 9), QPointF(29.5, 2.5));
    p.setPen(Outline(Ink, 2));
    p.setBrush(QColor(0x4a, 0x55, 0x63));
    p.drawEllipse(QPointF(13, 19), 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x33, 0x3d));
    p.drawEllipse(QPointF(13, 19), 9, 9);
    // A fried egg.
    QPainterPath white;
    white.moveTo(5.5, 20);
    white.cubicTo(4.5, 13.5, 11, 10.5, 15.5, 12.5);
    white.cubicTo(20.5, 14, 21.5, 20.5, 19, 23.5);
    white.cubicTo(16, 27.5, 6.5, 26.5, 5.5, 20);
    p.setBrush(Qt::white);
    p.drawPath(white);
    p.setPen(Outline(OrangeDark, 1));
    p.setBrush(Gold);
    p.drawEllipse(QPointF(12.5, 19), 3.5, 3.5);
}

void PaintIcon(QPainter &p, Pic pic)
{
    switch (pic) {
    case Pic::Backup: {
        Box(p, QRectF(5, 17, 22, 12), Cardboard, 1);
        Box(p, QRectF(3, 13, 26, 5), QColor(0xc2, 0x85, 0x48), 1);
        Arrow(p, QPointF(16, 1), QPointF(16, 20), Green, GreenDark, 6, 14, 8);
        break;
    }
    case Pic::Clear: {
        Line(p, QPointF(3, 29), QPointF(29, 29), GreyDark);
        p.save();
        p.translate(16, 15);
        p.rotate(-40);
        Box(p, QRectF(-13, -6, 12, 12), Paper, 1.5);
        Box(p, QRectF(-1, -6, 14, 12), Red, 1.5);
        p.restore();
        break;
    }
    case Pic::OpenDatabase:
        Cylinder(p, QRectF(3, 1, 18, 23), Blue, BlueLight);
        FolderShape(p, QRectF(13, 16, 16, 13));
        break;
    case Pic::CloseDatabase:
        Cylinder(p, QRectF(3, 1, 18, 23), Blue, BlueLight);
        Badge(p, QPointF(22, 22), 8, Red, RedDark, Mark::Minus);
        break;
    case Pic::Reopen: {
        const QPointF c(16, 16);
        const qreal r = 10;
        QPainterPath arc;
        arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 110);
        arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 110, -290);
        p.setPen(QPen(GreenDark, 6.5, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(QPen(Green, 3.5, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        const qreal a = qDegreesToRadians(110.0 - 290.0);
        const QPointF end(c.x() + r * qCos(a), c.y() - r * qSin(a));
        const QPointF dir(qSin(a), qCos(a));    // clockwise tangent
        const QPointF side(-dir.y(), dir.x());
        QPolygonF head;
        head << end + dir * 7 << end + side * 6.5 - dir * 1 << end - side * 6.5 - dir * 1;
        QPainterPath h;
        h.addPolygon(head);
        h.closeSubpath();
        Shape(p, h, Green, GreenDark, 1.5);
        break;
    }
    case Pic::Vacuum: {
        Cylinder(p, QRectF(3, 10, 26, 13), Blue, BlueLight);
        // Two heads pressing the drum flat.
        for (const qreal dir : {1.0, -1.0}) {
            const qreal base = dir > 0 ? 1 : 31;
            QPainterPath head;
            head.moveTo(8, base);
            head.lineTo(24, base);
            head.lineTo(16, base + dir * 8);
            head.closeSubpath();
            Shape(p, head, Orange, OrangeDark, 1.5);
        }
        break;
    }
    case Pic::Export:
        Tray(p);
        Arrow(p, QPointF(16, 24), QPointF(16, 1), Orange, OrangeDark, 6, 15, 9);
        break;
    case Pic::Import:
        Tray(p);
        Arrow(p, QPointF(16, 1), QPointF(16, 24), Green, GreenDark, 6, 15, 9);
        break;
    case Pic::QuickImport: {
        Tray(p);
        QPolygonF bolt;
        bolt << QPointF(19, 0.5) << QPointF(8, 13) << QPointF(14.5, 13)
             << QPointF(11, 25) << QPointF(24, 9.5) << QPointF(17.5, 9.5)
             << QPointF(22, 0.5);
        QPainterPath path;
        path.addPolygon(bolt);
        path.closeSubpath();
        Shape(p, path, Gold, GoldDark, 1.5);
        break;
    }
    case Pic::Exit: {
        Box(p, QRectF(5, 3, 16, 26), QColor(0xe6, 0xe0, 0xd6), 0);
        QPainterPath door;
        door.moveTo(5, 3);
        door.lineTo(15, 6);
        door.lineTo(15, 31);
        door.lineTo(5, 29);
        door.closeSubpath();
        Shape(p, door, Wood);
        p.setPen(Qt::NoPen);
        p.setBrush(Gold);
        p.drawEllipse(QPointF(12.5, 18), 1.5, 1.5);
        Arrow(p, QPointF(15, 16), QPointF(31, 16), Red, RedDark, 6, 14, 8);
        break;
    }
    case Pic::Add:
        RecipeCard(p, QRectF(3, 1, 22, 26));
        Badge(p, QPointF(23, 23), 8, Green, GreenDark, Mark::Plus);
        break;
    case Pic::Copy:
        Sheet(p, QRectF(3, 1, 18, 22), 4);
        RecipeCard(p, QRectF(11, 9, 18, 22));
        break;
    case Pic::Delete: {
        Box(p, QRectF(12, 1, 8, 5), Qt::transparent, 1.5);
        QPainterPath body;
        body.moveTo(7, 9);
        body.lineTo(25, 9);
        body.lineTo(23, 29);
        body.lineTo(9, 29);
        body.closeSubpath();
        Shape(p, body, Grey);
        for (qreal x : {12.5, 16.0, 19.5})
            Line(p, QPointF(x, 13), QPointF(x, 25), GreyDark, 1.5);
        Box(p, QRectF(4, 5, 24, 5), Red, 1.5, RedDark);
        break;
    }
    case Pic::Edit:
        RecipeCard(p, QRectF(3, 3, 20, 26));
        Pencil(p, QPointF(12, 24), 25);
        break;
    case Pic::EditInstructions:
        Sheet(p, QRectF(3, 1, 20, 28), 6, 7);
        Pencil(p, QPointF(12, 24), 25);
        break;
    case Pic::Find:
        Magnifier(p, QPointF(13, 13), 9, 14);
        break;
    case Pic::Preview:
        Sheet(p, QRectF(3, 1, 20, 28), 6, 7);
        Magnifier(p, QPointF(19, 18), 7, 11);
        break;
    case Pic::Print: {
        Box(p, QRectF(9, 1, 14, 12), Paper, 0);
        QPainterPath body;
        body.addRoundedRect(QRectF(3, 11, 26, 13), 3, 3);
        Shape(p, body, Grey);
        Box(p, QRectF(7, 19, 18, 11), Paper, 0);
        Line(p, QPointF(11, 23), QPointF(21, 23), PaperLine);
        Line(p, QPointF(11, 27), QPointF(21, 27), PaperLine);
        p.setPen(Qt::NoPen);
        p.setBrush(Green);
        p.drawEllipse(QPointF(25, 15), 1.6, 1.6);
        break;
    }
    case Pic::Favourite:
        Star(p, QPointF(16, 17), 15);
        break;
    case Pic::ShowFavourites:
        for (int row = 0; row < 3; ++row) {
            const qreal y = 6 + row * 10;
            Star(p, QPointF(7, y), 6);
            Line(p, QPointF(16, y), QPointF(29, y), Ink, 3);
        }
        break;
    case Pic::Transfer:
        Cylinder(p, QRectF(1, 13, 12, 17), Blue, BlueLight);
        Cylinder(p, QRectF(19, 13, 12, 17), Green, QColor(0x8c, 0xdc, 0xa4));
        Arrow(p, QPointF(3, 6), QPointF(30, 6), Orange, OrangeDark, 5, 11, 7);
        break;
    case Pic::Setup: {
        QPolygonF gear;
        const int teeth = 8;
        for (int i = 0; i < teeth; ++i) {
            const qreal base = i * 360.0 / teeth;
            const qreal radius[4] = {10.5, 14.5, 14.5, 10.5};
            const qreal offset[4] = {-14, -8, 8, 14};
            for (int k = 0; k < 4; ++k) {
                const qreal a = qDegreesToRadians(base + offset[k]);
                gear << QPointF(16 + radius[k] * qCos(a), 16 + radius[k] * qSin(a));
            }
        }
        QPainterPath path;
        path.addPolygon(gear);
        path.closeSubpath();
        path.addEllipse(QPointF(16, 16), 4.5, 4.5);
        Shape(p, path, GreyDark);
        break;
    }
    case Pic::About:
        GlyphDisc(p, Blue, BlueDark, QStringLiteral("i"));
        break;
    case Pic::Help:
        GlyphDisc(p, Green, GreenDark, QStringLiteral("?"));
        break;
    case Pic::RecipeCard:
        RecipeCard(p);
        break;
    case Pic::FavouriteCard:
        RecipeCard(p, QRectF(3, 1, 22, 26));
        Star(p, QPointF(22, 21), 10);
        break;
    case Pic::DeletedCard:
        RecipeCard(p, QRectF(3, 1, 22, 26));
        RedCross(p, QPointF(22, 22), 6);
        break;
    case Pic::Skillet:
        SkilletDrawing(p);
        break;
    case Pic::Note: {
        QPainterPath note;
        note.moveTo(3, 3);
        note.lineTo(29, 3);
        note.lineTo(29, 21);
        note.lineTo(21, 29);
        note.lineTo(3, 29);
        note.closeSubpath();
        Shape(p, note, QColor(0xff, 0xe0, 0x6b), GoldDark);
        QPainterPath fold;
        fold.moveTo(29, 21);
        fold.lineTo(21, 21);
        fold.lineTo(21, 29);
        fold.closeSubpath();
        Shape(p, fold, QColor(0xe8, 0xbe, 0x2e), GoldDark);
        for (qreal y : {9.0, 15.0})
            Line(p, QPointF(8, y), QPointF(24, y), GoldDark);
        Line(p, QPointF(8, 21), QPointF(16, 21), GoldDark);
        break;
    }
    case Pic::Count:
        Box(p, QRectF(11, 1, 18, 16), Paper, 1.5);
        Box(p, QRectF(7, 5, 18, 16), Paper, 1.5);
        RecipeCard(p, QRectF(3, 9, 18, 20));
        break;
    case Pic::Save: {
        QPainterPath body;
        body.moveTo(3, 3);
        body.lineTo(25, 3);
        body.lineTo(29, 7);
        body.lineTo(29, 29);
        body.lineTo(3, 29);
        body.closeSubpath();
        Shape(p, body, Blue, BlueDark);
        Box(p, QRectF(9, 3, 14, 9), QColor(0xdd, 0xe3, 0xea), 0, BlueDark);
        p.setPen(Qt::NoPen);
        p.setBrush(BlueDark);
        p.drawRect(QRectF(17, 5, 3, 5));
        Box(p, QRectF(7, 17, 18, 12), Paper, 1, BlueDark);
        Line(p, QPointF(11, 21), QPointF(21, 21), PaperLine);
        Line(p, QPointF(11, 25), QPointF(21, 25), PaperLine);
        break;
    }
    case Pic::Picture: {
        Box(p, QRectF(3, 5, 26, 22), Paper, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xaf, 0xd8, 0xf7));
        p.drawRect(QRectF(6, 8, 20, 16));
        p.setBrush(Gold);
        p.drawEllipse(QPointF(21, 12.5), 2.5, 2.5);
        QPainterPath hill;
        hill.moveTo(6, 24);
        hill.lineTo(6, 20);
        hill.lineTo(12, 13);
        hill.lineTo(17, 19);
        hill.lineTo(20, 17);
        hill.lineTo(26, 22);
        hill.lineTo(26, 24);
        hill.closeSubpath();
        p.setBrush(Green);
        p.drawPath(hill);
        break;
    }
    case Pic::Folder:
        FolderShape(p, QRectF(3, 5, 25, 23));
        break;
    case Pic::Load:
        Sheet(p, QRectF(9, 1, 18, 20), 3);
        FolderShape(p, QRectF(3, 13, 25, 16));
        Arrow(p, QPointF(7, 22), QPointF(7, 4), Green, GreenDark, 5, 11, 6);
        break;
    case Pic::TagAll:
        for (int i = 0; i < 4; ++i) {
            const QRectF r(3 + (i % 2) * 14, 3 + (i / 2) * 14, 12, 12);
            Box(p, r, Paper, 1.5);
            QPainterPath tick;
            tick.moveTo(r.left() + 2.5, r.center().y());
            tick.lineTo(r.left() + 5.5, r.bottom() - 2.5);
            tick.lineTo(r.right() - 1.5, r.top() + 2);
            p.setPen(QPen(Green, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        break;
    case Pic::None:
    case Pic::NoPicture:
    case Pic::MissingPicture:
    case Pic::Logo:
        break;
    }
}

QFont TextFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The placeholder shown where a recipe has no picture, or its file is gone.
void PaintPlaceholder(QPainter &p, const QSize &size, bool missing)
{
    const QRectF all(0, 0, size.width(), size.height());
    p.fillRect(all, QColor(0xee, 0xf1, 0xf4));
    p.setPen(QPen(QColor(0xc3, 0xcb, 0xd3), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(1, 1, -1, -1));

    const QPointF c(size.width() / 2.0, 100);
    const QColor cutlery(0x9a, 0xa5, 0xb1);
    // Plate.
    p.setPen(QPen(cutlery, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(c, 44, 44);
    p.setBrush(QColor(0xf7, 0xf9, 0xfb));
    p.drawEllipse(c, 31, 31);
    // Fork.
    const qreal fx = c.x() - 58;
    p.setPen(QPen(cutlery, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (qreal dx : {-5.0, 0.0, 5.0})
        p.drawLine(QPointF(fx + dx, 62), QPointF(fx + dx, 80));
    p.setPen(QPen(cutlery, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(fx - 5, 74, 10, 10), 180 * 16, 180 * 16);
    p.setPen(QPen(cutlery, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(fx, 84), QPointF(fx, 140));
    // Knife.
    const qreal kx = c.x() + 58;
    QPainterPath blade;
    blade.moveTo(kx - 2.5, 98);
    blade.lineTo(kx - 2.5, 72);
    blade.cubicTo(kx - 2.5, 66, kx + 5, 62, kx + 5, 62);
    blade.lineTo(kx + 5, 98);
    blade.closeSubpath();
    p.setPen(QPen(cutlery, 1.5));
    p.setBrush(QColor(0xdd, 0xe2, 0xe7));
    p.drawPath(blade);
    p.setPen(QPen(cutlery, 5.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kx + 1, 100), QPointF(kx + 1, 140));

    const QString text = missing ? QStringLiteral("Picture missing") : QStringLiteral("No picture");
    p.setFont(TextFont(16, true));
    p.setPen(missing ? RedDark : QColor(0x5d, 0x69, 0x77));
    p.drawText(QRectF(4, 168, size.width() - 8, 30), Qt::AlignCenter, text);
    if (missing) {
        p.setPen(Qt::NoPen);
        p.setBrush(Red);
        p.drawEllipse(QPointF(c.x(), 220), 11, 11);
        p.setFont(TextFont(16, true));
        p.setPen(Qt::white);
        p.drawText(QRectF(c.x() - 11, 209, 22, 22), Qt::AlignCenter, QStringLiteral("!"));
    }
}

void PaintLogo(QPainter &p, const QSize &size)
{
    const QRectF all(0, 0, size.width(), size.height());
    QPainterPath frame;
    frame.addRoundedRect(all.adjusted(1, 1, -1, -1), 10, 10);
    p.setPen(QPen(Wood, 2));
    p.setBrush(QColor(0xff, 0xf4, 0xe0));
    p.drawPath(frame);

    p.save();
    p.translate(10, 8);
    p.scale(2, 2);
    SkilletDrawing(p);
    p.restore();

    const QString name = QStringLiteral("Skillet Binder");
    const QRectF textBox(84, 8, size.width() - 94, size.height() - 16);
    int pixels = 40;
    while (pixels > 12 && QFontMetricsF(TextFont(pixels, true)).horizontalAdvance(name) > textBox.width())
        --pixels;
    p.setFont(TextFont(pixels, true));
    p.setPen(QColor(0x8a, 0x3a, 0x12));
    p.drawText(textBox, Qt::AlignCenter, name);
}

QByteArray Encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (qstrcmp(format, "jpg") == 0)
        writer.setQuality(92);
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray Paint(const Kind &kind)
{
    const QSize size(kind.width, kind.height);
    const bool placeholder = kind.pic == Pic::NoPicture || kind.pic == Pic::MissingPicture;
    QImage image(size, placeholder ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (placeholder) {
            PaintPlaceholder(p, size, kind.pic == Pic::MissingPicture);
        } else if (kind.pic == Pic::Logo) {
            PaintLogo(p, size);
        } else {
            p.scale(kind.width / 32.0, kind.height / 32.0);
            PaintIcon(p, kind.pic);
        }
    }
    if (placeholder) {
        // The placeholders are photographs' stand-ins, so they are JPEG like
        // the pictures they replace; PNG if no JPEG writer is present.
        const QByteArray jpeg = Encode(image, "jpg");
        if (!jpeg.isEmpty())
            return jpeg;
    }
    return Encode(image.convertToFormat(QImage::Format_ARGB32), "png");
}

} // namespace

QByteArray BuiltInImageData(int number)
{
    if (number < 0 || number >= int(KindTable.size()))
        return {};
    const Kind kind = KindTable[size_t(number)];
    if (kind.pic == Pic::None)
        return {};

    static QMutex mutex;
    static QHash<quint64, QByteArray> cache;
    const quint64 key = (quint64(kind.pic) << 32) | (quint64(kind.width) << 16) | quint64(kind.height);
    QMutexLocker lock(&mutex);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QByteArray bytes = Paint(kind);
    cache.insert(key, bytes);
    return bytes;
}
