#pragma once
// Pictures are numbered objects holding a QImage (not a QPixmap: the worker
// thread may load pictures too). BMP and ICO are always read; JPEG, PNG,
// JPEG 2000, TGA and TIFF only once their decoder is registered, and the
// registered decoders are tried in registration order.
#include "Toolkit/Objects.h"

#include <QString>

class QImage;

void RegisterJpegDecoder();
void RegisterPngDecoder();
void RegisterJpeg2000Decoder(); // raw codestreams (.j2k, .j2c) and .jp2 files
void RegisterTgaDecoder();      // true-colour, plain or run-length coded
void RegisterTiffDecoder();

// The picture's number, or 0 when the data is not a picture that can be
// decoded; the picture already under the number then stays.
ObjectNumber LoadImageFile(ObjectNumber number, const QString &fileName);
ObjectNumber LoadImageFromMemory(ObjectNumber number, const void *data, qint64 size);

// What a JPEG 2000 file (codestream or JP2) declares in its headers, read
// before it is decoded: Accepted, or why it is refused unread (too many
// pixels, more tiles than its bytes can hold, or headers of more marker
// segments than a real picture needs, which OpenJPEG reads in time that
// grows with their square).
enum class Jpeg2000HeaderCheck { Accepted, NotJpeg2000, TooLarge, TooManyTiles, TooManySegments };
Jpeg2000HeaderCheck CheckJpeg2000Header(const void *data, qint64 size);

// Resize in place: ScaleImage smooths, as does ScaleImageWithMode with mode 0;
// any other mode is the fast nearest-pixel resize. 0 when there is no such
// picture or a size is not positive.
int ScaleImage(ObjectNumber picture, int width, int height);
int ScaleImageWithMode(ObjectNumber picture, int width, int height, int mode);

// The handle gadgets and menus take: the picture's own number, 0 when none.
ObjectNumber GetImageHandle(ObjectNumber picture);
// The picture behind a handle, nullptr when none; valid until the number is
// freed or loaded again.
const QImage *GetImage(ObjectNumber handle);

int GetImageWidth(ObjectNumber picture);
int GetImageHeight(ObjectNumber picture);
void FreeImage(ObjectNumber picture);
