#pragma once

#include <functional>

/// What RunWithoutRoot returns when the child could not give up root's rights.
constexpr int CannotDropRoot = 125;

/// Runs `check` in a child process that has given up root's rights (as "nobody"), so that a
/// folder's permissions deny it what they deny a user; without root's rights it runs as is.
/// Returns the child's result (`check`'s return value), or -1 when it did not end normally.
int RunWithoutRoot(const std::function<int()>& check);
