#include "platform/huge_page_restart.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr char Variable[] = "GLIBC_TUNABLES";
constexpr char Tunable[] = "glibc.malloc.hugetlb";

} // namespace

void RestartWithHugePageAllocator(char** argv)
{
#ifdef __GLIBC__
    // A tool that preloads itself (valgrind, a heap profiler) watches this very process, and
    // under valgrind /proc/self/exe is valgrind's own.
    if (const char* preload = std::getenv("LD_PRELOAD"); preload && *preload)
        return;
    const char* current = std::getenv(Variable);
    const std::string before = current ? current : "";
    if (before.find(Tunable) != std::string::npos)
        return;
    const std::string tunables = before + (before.empty() ? "" : ":") + Tunable + "=1";
    if (::setenv(Variable, tunables.c_str(), 1) != 0)
        return;
    ::execv("/proc/self/exe", argv);
    // Still here: go on as started, and leave the environment as it was for child processes.
    if (current)
        ::setenv(Variable, before.c_str(), 1);
    else
        ::unsetenv(Variable);
#else
    (void)argv;
#endif
}
