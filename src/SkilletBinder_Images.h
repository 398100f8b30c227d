#pragma once
// The program's built-in images. They are painted by the program itself the
// first time they are asked for, so no artwork files ship with it.
#include <QByteArray>

// The picture file bytes (PNG, or JPEG for the 155 x 255 placeholder
// pictures) of built-in image `number`; empty for a number that is not built
// in. Numbers that show the same picture give identical bytes.
QByteArray BuiltInImageData(int number);
