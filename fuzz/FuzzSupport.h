#pragma once
// What the fuzz targets share: a Qt application for the decoders and text
// codecs, and a check that stops the run with a message, so libFuzzer keeps
// the input that broke a rule as a crash.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline void StartQt()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

[[noreturn]] inline void Broken(const char *rule, const QString &detail)
{
    std::fprintf(stderr, "rule broken: %s\n%s\n", rule, qPrintable(detail.left(2000)));
    std::abort();
}

// The input as the target reads it. libFuzzer's inputs stay small (its
// -max_len), but faults of size hide in large ones: an input that begins
// with "GROW", a byte k and two 16-bit little-endian numbers s and n stands
// for the rest with its n bytes from offset s repeated 2^k times (at most
// MaxGrown bytes in all), so that a small input reaches a long attribute,
// line or picture.
constexpr qsizetype MaxGrown = 48 * 1024 * 1024;
// Readers and the XML layer keep every recipe or node they read, at a cost
// each: millions of tiny ones would outlast the per-input time limit under
// the sanitizers (half a million 8-byte recipes: 9 s). 2 MB is still far
// over every length they limit and spans the line reader's 1 MB chunks.
constexpr qsizetype MaxGrownText = 2 * 1024 * 1024;
inline QByteArray Grown(const uint8_t *data, size_t size, qsizetype most = MaxGrown)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size < 9 || !input.startsWith("GROW"))
        return input.toByteArray();
    const QByteArrayView rest = input.sliced(9);
    const qsizetype at = qMin<qsizetype>(data[5] | (data[6] << 8), rest.size());
    const qsizetype length = qMin<qsizetype>(data[7] | (data[8] << 8), rest.size() - at);
    qsizetype times = qsizetype(1) << (data[4] % 26);
    if (length > 0)
        times = qMin(times, qMax<qsizetype>(0, most - rest.size()) / length);
    QByteArray grown;
    grown.reserve(rest.size() + length * times);
    grown += rest.first(at);
    for (qsizetype i = 0; i < times && length > 0; ++i)
        grown += rest.sliced(at, length);
    grown += rest.sliced(at);
    return grown;
}

} // namespace FuzzSupport

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzSupport::Broken(#condition, detail);                                                         \
    } while (0)
