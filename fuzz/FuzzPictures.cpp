// The picture decoders: any bytes decode or give 0, without a fault, within
// the memory limit (libFuzzer's -rss_limit_mb and -malloc_limit_mb catch a
// decoder that reserves too much) and within the time limit (-timeout: the
// seeds in tests/fixtures/pictures include grown inputs that once kept
// OpenJPEG busy for minutes).
#include "FuzzSupport.h"

#include "Toolkit/Pictures.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::StartQt();
    RegisterJpegDecoder();
    RegisterPngDecoder();
    RegisterJpeg2000Decoder();
    RegisterTgaDecoder();
    RegisterTiffDecoder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::Grown(data, size);
    const ObjectNumber picture = LoadImageFromMemory(NewObjectNumber, input.constData(), input.size());
    if (picture) {
        FUZZ_CHECK(GetImageWidth(picture) > 0 && GetImageHeight(picture) > 0, QString());
        FreeImage(picture);
    }
    return 0;
}
