#pragma once

#include <QCoreApplication>
#include <QDateTime>

#include <cstdint>

// The seed of a random run: the environment variable's value repeats a run; without it the clock gives the seed.
inline std::uint32_t seedFromEnvironment(const char *variable)
{
    bool ok = false;
    const std::uint32_t chosen = qEnvironmentVariable(variable).toUInt(&ok);
    if (ok)
        return chosen;
    return std::uint32_t(QDateTime::currentMSecsSinceEpoch()) ^ std::uint32_t(QCoreApplication::applicationPid());
}
