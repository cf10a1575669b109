// platform/services.cpp: the one slot that holds the services in use.
#include "platform/services.h"

namespace platform {
namespace {
Services g_services;
}

const Services &services()
{
    return g_services;
}

void install(const Services &services)
{
    g_services = services;
}
} // namespace platform
