#pragma once

#include <functional>

constexpr int WithoutRootUnavailable = 125;

/// Runs `check` in a child process that has given up root's rights (as "nobody"), so that a
/// folder's permissions deny it what they deny a user; without root's rights it runs as is.
/// Returns the child's result (`check`'s return value, `cannotDropRoot` when the child could
/// not give up root's rights), or -1 when it did not end normally.
int RunWithoutRoot(const std::function<int()>& check, int cannotDropRoot = WithoutRootUnavailable);
