#pragma once
// What the fuzz targets share: a Qt application for the decoders and text
// codecs, and a check that stops the run with a message, so libFuzzer keeps
// the input that broke a rule as a crash.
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

} // namespace FuzzSupport

#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzSupport::Broken(#condition, detail);                                                         \
    } while (0)
