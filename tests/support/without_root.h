#pragma once

#include <functional>

/// Runs check in a child process that has given up root's rights (it runs as "nobody" when the
/// test runs as root, as itself otherwise) and answers the child's exit code; -1 when the child
/// did not exit normally, WithoutRootUnavailable when the rights could not be given up.
int RunWithoutRoot(const std::function<int()>& check);

constexpr int WithoutRootUnavailable = 125;
