#pragma once

// Processor time for paired benchmarks: on a busy machine it is the steadier
// figure; wall times are given beside it.

#include <QtGlobal>

#include <sys/resource.h>

namespace Voske::Bench {

// User and system time so far, in nanoseconds: of this process with every
// thread (RUSAGE_SELF), or of its children that have ended (RUSAGE_CHILDREN).
inline qint64 cpuNanoseconds(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000000
        + (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * 1000;
}

// What a piece of work cost, on the clock and in processor time.
struct Cost
{
    qint64 wallNs = 0;
    qint64 cpuNs = 0;
};

} // namespace Voske::Bench
