// platform/thread_priority.h: lets a background thread give way to the window's thread.
#pragma once

namespace platform {
// Lowers the calling thread's priority a little, so that the window's thread goes first
// whenever both want the processor. Does nothing where the system has no priority per
// thread.
void yieldToWindowThread();
} // namespace platform
