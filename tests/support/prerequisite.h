// A test that needs something from outside the program (a tool, a driver,
// a privilege). Where it may be missing the test skips, saying what is
// missing; under CI (CI=true), which installs everything
// scripts/install-deps.sh names and runs as root, a missing prerequisite is
// a failure instead, so that nothing there passes untested.
#pragma once

#include <QtTest>

#define PLOTWERK_REQUIRE(condition, why)                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                QFAIL(qPrintable(QStringLiteral("prerequisite missing under CI: ") + (why)));      \
            QSKIP(qPrintable(why));                                                                \
        }                                                                                          \
    } while (false)
