// platform/thread_priority.cpp: on Linux each thread has a nice value of its own.
#include "platform/thread_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace platform {
void yieldToWindowThread()
{
#if defined(__linux__)
    setpriority(PRIO_PROCESS, gettid(), 5);
#endif
}
} // namespace platform
